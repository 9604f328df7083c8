#pragma once
// Serialisable fields of component types and plain records, read from object templates.
//
// A component type lists its editor fields once:
//   struct TankTurret : engine::Component {
//       float fireSpeed = 1; engine::Ref<engine::Transform> muzzle; engine::TemplateRef bullet;
//       static void Reflect(engine::Fields<TankTurret>& f) {
//           f("fireSpeed", &TankTurret::fireSpeed);
//           f("muzzle", &TankTurret::muzzle);     // node of the same template, by path
//           f("bullet", &TankTurret::bullet);     // another template, by resource path
//       }
//   };
//   registry.Register<TankTurret>("TankTurret");
// A plain record (nested in a component, or in a list) has the same static Reflect.
//
// Field kinds: numbers, bool, std::string, enums (member name or number; declare names
// with TANK_ENUM_NAMES), Vec2/3/4, Quat (Euler degrees), Color ("#RRGGBB[AA]" or
// [r,g,b,a]), std::vector of any kind, nested records, Ref<T> to a node of the same
// template ("Body/Turret", "" for the root), TemplateRef. Modules add kinds by
// specialising engine::FieldCodec<T> with `static void Read(const Json&, T&, LoadContext&)`.
#include "engine/scene/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

using Json = nlohmann::json;
class Component;
class GameObject;
class Transform;
class Template;

// Where a value is being read, for error messages, and work left for after the tree exists.
class LoadContext {
public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}
    void Push(std::string segment) { path_.push_back(std::move(segment)); }
    void Pop() { path_.pop_back(); }
    std::string Where() const;
    void Error(const std::string& message);
    const std::vector<std::string>& errors() const { return errors_; }
    const std::string& file() const { return file_; }

    // Node references are resolved once the whole copy exists; `root` is the node that
    // paths are relative to (the root of the template that holds the field).
    void Defer(std::function<void(LoadContext&)> fn);
    void RunDeferred();
    Transform* root = nullptr;
    // Load nested templates (content check turns it off to report missing ones only once).
    bool strictUnknownFields = true;

private:
    std::string file_;
    std::vector<std::string> path_;
    std::vector<std::string> errors_;
    struct Deferred { std::function<void(LoadContext&)> fn; std::vector<std::string> path; Transform* root; };
    std::vector<Deferred> deferred_;
};

struct ScopedPath {
    LoadContext& ctx;
    ScopedPath(LoadContext& c, std::string seg) : ctx(c) { ctx.Push(std::move(seg)); }
    ~ScopedPath() { ctx.Pop(); }
};

// Reference to another object template by resource path ("Prefab/Bullet/Bullet_01").
struct TemplateRef {
    std::string path;
    bool empty() const { return path.empty(); }
    // Loaded through the template cache; null (and an error logged) when it does not load.
    std::shared_ptr<const Template> Get() const;
};

template <class T, class = void>
struct FieldCodec;

// Fields of a type that cannot carry its own static Reflect (a plain record owned by
// another layer): specialise with `static void Reflect(Fields<T>&)`.
template <class T>
struct ExternalReflect;

template <class T>
concept HasOwnReflect = requires { &T::Reflect; };
template <class T>
concept Reflectable = HasOwnReflect<T> || requires { &ExternalReflect<T>::Reflect; };

// Collects the fields of one type T.
template <class T>
class Fields;
template <class T>
class Fields {
public:
    using Reader = std::function<void(T&, const Json&, LoadContext&)>;
    struct Field { std::string name; Reader read; };

    // `member` may belong to a base class of T (fields shared by a family of components).
    template <class M, class B>
        requires std::is_base_of_v<B, T>
    Fields& operator()(const char* name, M B::*member) {
        fields_.push_back({name, [member](T& obj, const Json& j, LoadContext& ctx) { FieldCodec<M>::Read(j, obj.*member, ctx); }});
        return *this;
    }
    // A field with custom reading (rare: values that need conversion on load).
    Fields& Custom(const char* name, Reader r) {
        fields_.push_back({name, std::move(r)});
        return *this;
    }
    const std::vector<Field>& list() const { return fields_; }

private:
    std::vector<Field> fields_;
};

template <class T>
const Fields<T>& FieldsOf() {
    static const Fields<T> fields = [] {
        Fields<T> f;
        if constexpr (HasOwnReflect<T>) T::Reflect(f);
        else if constexpr (Reflectable<T>) ExternalReflect<T>::Reflect(f);
        return f;
    }();
    return fields;
}

// Reads every member of `j` into `obj` by the fields of T; `skip` lists keys that belong
// to the container (like "type" of a component entry).
template <class T>
void ReadFields(const Json& j, T& obj, LoadContext& ctx, std::initializer_list<const char*> skip = {}) {
    if (!j.is_object()) {
        ctx.Error("expected an object");
        return;
    }
    const auto& fields = FieldsOf<T>().list();
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool skipped = false;
        for (const char* s : skip)
            if (it.key() == s) skipped = true;
        if (skipped || (!it.key().empty() && it.key()[0] == '_')) continue;  // "_comment" and the like
        const typename Fields<T>::Field* f = nullptr;
        for (auto& fd : fields)
            if (fd.name == it.key()) {
                f = &fd;
                break;
            }
        ScopedPath sp(ctx, it.key());
        if (!f) {
            if (ctx.strictUnknownFields) ctx.Error("unknown field");
            continue;
        }
        f->read(obj, it.value(), ctx);
    }
}

// ---- codecs ----
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& v, LoadContext& ctx) {
        if (!j.is_number()) return ctx.Error("expected a number");
        v = j.get<T>();
    }
};
template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& v, LoadContext& ctx) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<int>() != 0;
        else ctx.Error("expected true or false");
    }
};
template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& v, LoadContext& ctx) {
        if (!j.is_string()) return ctx.Error("expected a text");
        v = j.get<std::string>();
    }
};
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& v, LoadContext& ctx) {
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<int>());
        } else if (j.is_string()) {
            auto e = ParseEnum<E>(j.get<std::string>());
            if (!e) return ctx.Error("unknown member \"" + j.get<std::string>() + "\"");
            v = *e;
        } else {
            ctx.Error("expected a member name or number");
        }
    }
};
void ReadFloats(const Json& j, float* out, int n, LoadContext& ctx);
template <>
struct FieldCodec<Vec2> { static void Read(const Json& j, Vec2& v, LoadContext& ctx) { ReadFloats(j, &v.x, 2, ctx); } };
template <>
struct FieldCodec<Vec3> { static void Read(const Json& j, Vec3& v, LoadContext& ctx) { ReadFloats(j, &v.x, 3, ctx); } };
template <>
struct FieldCodec<Vec4> { static void Read(const Json& j, Vec4& v, LoadContext& ctx) { ReadFloats(j, &v.x, 4, ctx); } };
template <>
struct FieldCodec<Quat> {
    static void Read(const Json& j, Quat& q, LoadContext& ctx) {
        Vec3 e{0};
        ReadFloats(j, &e.x, 3, ctx);
        q = math::Euler(e);
    }
};
template <>
struct FieldCodec<Color> { static void Read(const Json& j, Color& c, LoadContext& ctx); };
template <>
struct FieldCodec<TemplateRef> { static void Read(const Json& j, TemplateRef& r, LoadContext& ctx); };

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) return ctx.Error("expected a list");
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ScopedPath sp(ctx, "[" + std::to_string(i) + "]");
            FieldCodec<T>::Read(j[i], v[i], ctx);
        }
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<Reflectable<T> && !std::is_base_of_v<Component, T>>> {
    static void Read(const Json& j, T& v, LoadContext& ctx) { ReadFields(j, v, ctx); }
};

namespace detail {
// Resolves `path` against ctx.root; reports an error and returns null when missing.
GameObject* ResolveNode(const std::string& path, LoadContext& ctx);
template <class T>
T* ComponentOn(GameObject* go) {
    if constexpr (std::is_same_v<T, GameObject>) return go;
    else if constexpr (std::is_same_v<T, Transform>) return go->transform();
    else return go->GetComponent<T>();
}
}  // namespace detail

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& r, LoadContext& ctx) {
        if (j.is_null()) {
            r.Reset();
            return;
        }
        if (!j.is_string()) return ctx.Error("expected a node path");
        std::string path = j.get<std::string>();
        Ref<T>* target = &r;
        ctx.Defer([target, path](LoadContext& c) {
            GameObject* go = detail::ResolveNode(path, c);
            if (!go) return;
            T* t = detail::ComponentOn<T>(go);
            if (!t) return c.Error("node \"" + path + "\" has no component of the referenced kind");
            target->Reset(t);
        });
    }
};

}  // namespace engine
