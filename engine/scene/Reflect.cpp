/*
 * Turns JSON values into typed fields and gathers errors instead of stopping at the first.
 * LoadContext keeps the path of the value being read, so each message can say where it arose. Node
 * references wait in a queue until the tree exists; RunDeferred then resolves them under the path
 * and root they were queued with.
 */
#include "engine/scene/Reflect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"

namespace engine {

std::string LoadContext::Where() const {
    std::string w;
    for (auto& s : path_) {
        // Index segments attach without a dot: "items", "[2]", "muzzle" reads "items[2].muzzle".
        if (!w.empty() && s[0] != '[') w += '.';
        w += s;
    }
    return w;
}

void LoadContext::Error(const std::string& message) {
    std::string where = Where();
    errors_.push_back(file_ + ": " + (where.empty() ? std::string("(root)") : where) + ": " + message);
}

// Path and root are copied because both may have changed by the time the work runs.
void LoadContext::Defer(std::function<void(LoadContext&)> fn) { deferred_.push_back({std::move(fn), path_, root}); }

void LoadContext::RunDeferred() {
    // Taking the list first lets a deferred function call Defer without disturbing this loop; what
    // it adds waits for another RunDeferred.
    auto list = std::move(deferred_);
    deferred_.clear();
    auto savedPath = path_;
    Transform* savedRoot = root;
    for (auto& d : list) {
        path_ = d.path;
        root = d.root;
        d.fn(*this);
    }
    path_ = savedPath;
    root = savedRoot;
}

void ReadFloats(const Json& j, float* out, int n, LoadContext& ctx) {
    if (j.is_number() && n == 3) {  // a single number for a uniform scale
        out[0] = out[1] = out[2] = j.get<float>();
        return;
    }
    // `out` must have room for n consecutive floats. A wrong count leaves it untouched, but a bad
    // element further on leaves the earlier ones written.
    if (!j.is_array() || static_cast<int>(j.size()) != n) return ctx.Error("expected " + std::to_string(n) + " numbers");
    for (int i = 0; i < n; ++i) {
        if (!j[static_cast<size_t>(i)].is_number()) return ctx.Error("expected numbers");
        out[i] = j[static_cast<size_t>(i)].get<float>();
    }
}

void FieldCodec<Color>::Read(const Json& j, Color& c, LoadContext& ctx) {
    if (j.is_string()) {
        if (!Color::FromHex(j.get<std::string>(), c)) ctx.Error("expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha stays 1 when only three numbers are given, and `c` changes only once all are
        // valid.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return ctx.Error("expected colour numbers");
            v[i] = j[i].get<float>();
        }
        c = {v[0], v[1], v[2], v[3]};
        return;
    }
    ctx.Error("expected a colour");
}

void FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& r, LoadContext& ctx) {
    if (j.is_null()) {
        r.path.clear();
        return;
    }
    if (!j.is_string()) return ctx.Error("expected a template path");
    r.path = Resources::Normalize(j.get<std::string>());
    // Checked while loading, so a broken path is reported with its field; the path is kept either
    // way.
    if (!r.path.empty() && !Resources::Exists(r.path, ".json")) ctx.Error("broken template reference \"" + r.path + "\"");
}

std::shared_ptr<const Template> TemplateRef::Get() const {
    if (path.empty()) return nullptr;
    return Template::Load(path);
}

namespace detail {
GameObject* ResolveNode(const std::string& path, LoadContext& ctx) {
    if (!ctx.root) {
        ctx.Error("node reference outside a template");
        return nullptr;
    }
    Transform* t = ctx.root->Find(path);
    if (!t) {
        ctx.Error("broken node reference \"" + path + "\"");
        return nullptr;
    }
    return t->gameObject();
}
}  // namespace detail

}  // namespace engine
