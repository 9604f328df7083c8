/*
 * Turns JSON node trees into GameObjects in a scene. Template::Load reads and parses a file once
 * and keeps the result in a cache; Instantiate then walks the tree with a Builder, which recurses
 * through child nodes and nested templates while a LoadContext collects the problems found.
 * Deferred work runs once the whole tree stands, then errors are logged, the placement is set and
 * the tree is activated, in that order. The cache and the set of already reported templates live
 * for the whole process and are emptied together by ClearCache.
 */
#include "engine/scene/Template.h"

#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

#include <map>
#include <set>

namespace engine {
namespace {

// Keyed by normalized path. A null value is a valid entry: it records a load that failed.
std::map<std::string, std::shared_ptr<const Template>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>> c;
    return c;
}
std::set<std::string>& Reported() {
    static std::set<std::string> r;
    return r;
}

// Counts templates inside templates, not child levels. The outermost builds at depth 0, a
// reference met at depth 15 still builds at 16, and one met at 16 is refused, which ends a
// template that contains itself.
constexpr int kMaxNesting = 16;
const std::set<std::string> kNodeKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                         "components", "children", "template"};

class Builder {
public:
    Builder(Scene& scene, bool validate) : scene_(scene), validate_(validate) {}

    GameObject* BuildTemplate(const Template& tpl, Transform* parent, LoadContext& ctx, int depth) {
        GameObject* root = BuildNode(tpl.json(), parent, ctx, depth, true, tpl.path());
        return root;
    }

    std::vector<GameObject*> built;

private:
    // Never returns null: a node that is not an object, or whose template reference fails, still
    // yields an object, so callers can use the result unchecked.
    GameObject* BuildNode(const Json& node, Transform* parent, LoadContext& ctx, int depth, bool isRoot,
                          const std::string& defaultName) {
        if (!node.is_object()) {
            ctx.Error("a node must be an object");
            return scene_.CreateForBuild("(broken node)", parent);
        }
        GameObject* go = nullptr;
        if (auto it = node.find("template"); it != node.end()) {
            go = BuildNested(*it, parent, ctx, depth);
        }
        if (!go) {
            std::string name = defaultName;
            if (auto it = node.find("name"); it != node.end() && it->is_string()) name = it->get<std::string>();
            // With no name of its own, a root takes the last part of its template path:
            // "Prefab/Tank" gives "Tank".
            auto slash = name.find_last_of('/');
            if (slash != std::string::npos) name = name.substr(slash + 1);
            go = scene_.CreateForBuild(name, parent);
            built.push_back(go);
        }
        // Must be set before ApplyNode, so that components read from this node or below it already
        // find the root in the context.
        if (isRoot) ctx.root = go->transform();
        // Runs for nested copies too, which is how this node's fields override the copy's root and
        // its components and children are added to it.
        ApplyNode(node, *go, ctx, depth);
        return go;
    }

    // Null means the reference could not be used; BuildNode then makes a plain object in its
    // place.
    GameObject* BuildNested(const Json& ref, Transform* parent, LoadContext& ctx, int depth) {
        ScopedPath sp(ctx, "template");
        if (!ref.is_string()) {
            ctx.Error("expected a template path");
            return nullptr;
        }
        if (depth >= kMaxNesting) {
            ctx.Error("templates nested too deep (a template that contains itself?)");
            return nullptr;
        }
        std::string path = Resources::Normalize(ref.get<std::string>());
        auto tpl = Template::Load(path);
        if (!tpl) {
            ctx.Error("broken template reference \"" + path + "\"");
            return nullptr;
        }
        // The nested template's own problems are reported against its own file, and its
        // node paths are relative to its own root.
        LoadContext inner(tpl->file());
        inner.strictUnknownFields = ctx.strictUnknownFields;
        GameObject* go = BuildTemplate(*tpl, parent, inner, depth + 1);
        // Has to happen here, while the inner context still exists. The nested tree is therefore
        // complete before the outer node's overrides, components and children are applied.
        inner.RunDeferred();
        // The inner context dies on return, so its errors are copied outwards. Each further level
        // of nesting adds the prefix again.
        for (auto& e : inner.errors()) ctx.Error("in nested template: " + e);
        return go;
    }

    // Components are added before the children are built, so a component cannot find its node's
    // children while it is being read. A bad field is reported and the rest of the node is still
    // applied.
    void ApplyNode(const Json& node, GameObject& go, LoadContext& ctx, int depth) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& k = it.key();
            if (!k.empty() && k[0] == '_') continue;
            if (!kNodeKeys.count(k)) {
                ScopedPath sp(ctx, k);
                ctx.Error("unknown node field");
            }
        }
        // Returns a pointer into the node itself, or null when the key is absent, so absent fields
        // leave the object as it is.
        auto get = [&](const char* key) -> const Json* {
            auto it = node.find(key);
            return it == node.end() ? nullptr : &*it;
        };
        if (auto* v = get("name")) {
            if (v->is_string()) go.SetName(v->get<std::string>());
            else { ScopedPath sp(ctx, "name"); ctx.Error("expected a text"); }
        }
        if (auto* v = get("tag")) { ScopedPath sp(ctx, "tag"); std::string t; FieldCodec<std::string>::Read(*v, t, ctx); if (!t.empty()) go.SetTag(t); }
        if (auto* v = get("layer")) {
            ScopedPath sp(ctx, "layer");
            int l = 0;
            FieldCodec<int>::Read(*v, l, ctx);
            // Both ends are valid: 31 is set, while 32 is reported and the object keeps its layer.
            if (l < 0 || l > 31) ctx.Error("layer must be 0..31");
            else go.SetLayer(l);
        }
        if (auto* v = get("active")) { ScopedPath sp(ctx, "active"); bool a = true; FieldCodec<bool>::Read(*v, a, ctx); go.SetActive(a); }
        Transform* t = go.transform();
        // Reading starts from the object's present value, which for a nested copy is the placement
        // its own template gave it. The same holds for rotation and scale.
        if (auto* v = get("position")) { ScopedPath sp(ctx, "position"); Vec3 p = t->localPosition(); FieldCodec<Vec3>::Read(*v, p, ctx); t->SetLocalPosition(p); }
        if (auto* v = get("rotation")) { ScopedPath sp(ctx, "rotation"); Quat q = t->localRotation(); FieldCodec<Quat>::Read(*v, q, ctx); t->SetLocalRotation(q); }
        if (auto* v = get("scale")) { ScopedPath sp(ctx, "scale"); Vec3 s = t->localScale(); FieldCodec<Vec3>::Read(*v, s, ctx); t->SetLocalScale(s); }
        if (auto* v = get("components")) {
            if (!v->is_array()) {
                ScopedPath sp(ctx, "components");
                ctx.Error("expected a list");
            } else {
                for (size_t i = 0; i < v->size(); ++i) {
                    const Json& c = (*v)[i];
                    // The contains test must come before the lookup: indexing a const JSON object
                    // with a missing key is undefined.
                    std::string type = c.is_object() && c.contains("type") && c["type"].is_string() ? c["type"].get<std::string>() : "";
                    ScopedPath sp(ctx, "components[" + std::to_string(i) + "](" + type + ")");
                    if (type.empty()) {
                        ctx.Error("a component needs a \"type\"");
                        continue;
                    }
                    TypeRegistry::Instance().Add(go, type, c, ctx);
                }
            }
        }
        if (auto* v = get("children")) {
            if (!v->is_array()) {
                ScopedPath sp(ctx, "children");
                ctx.Error("expected a list");
            } else {
                for (size_t i = 0; i < v->size(); ++i) {
                    const Json& c = (*v)[i];
                    std::string label = c.is_object() && c.contains("name") && c["name"].is_string() ? c["name"].get<std::string>() : "[" + std::to_string(i) + "]";
                    ScopedPath sp(ctx, "children/" + label);
                    // Depth is passed on unchanged because a child is not a nested template.
                    BuildNode(c, t, ctx, depth, false, "GameObject");
                }
            }
        }
    }

    Scene& scene_;
    bool validate_;
};

// The key is stored only when there are errors, so a template that built without any can still
// report later. After the first report, further errors under that key stay silent until
// ClearCache.
void ReportOnce(const std::string& key, const std::vector<std::string>& errors) {
    if (errors.empty() || !Reported().insert(key).second) return;
    for (auto& e : errors) Log::Error("{}", e);
}

void ValidateTree(GameObject* go, LoadContext& ctx) {
    for (auto& c : go->components()) {
        ScopedPath sp(ctx, go->transform()->PathFrom(nullptr) + "(" + c->TypeName() + ")");
        c->Validate(ctx);
    }
    for (Transform* ch : go->transform()->children()) ValidateTree(ch->gameObject(), ctx);
}

}  // namespace

// Failures are cached as null as well, so a missing or malformed file is logged once and not read
// again until ClearCache. Templates still held by callers survive that call.
std::shared_ptr<const Template> Template::Load(const std::string& resourcePath) {
    std::string key = Resources::Normalize(resourcePath);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto file = Resources::Resolve(key, ".json");
    std::shared_ptr<const Template> tpl;
    if (auto text = Resources::ReadText(file)) {
        // The arguments after the text mean no callback, no exceptions (bad input gives a
        // discarded value) and comments allowed.
        Json j = Json::parse(*text, nullptr, false, true);
        if (j.is_discarded())
            Log::Error("{}: not valid JSON", file.string());
        else
            tpl = std::make_shared<Template>(key, file.string(), std::move(j));
    } else {
        Log::Error("template \"{}\" not found ({})", key, file.string());
    }
    cache[key] = tpl;
    return tpl;
}

// Bypasses the cache. The name serves as both path and file, so templates sharing a name also
// share one error report.
std::shared_ptr<const Template> Template::FromJson(std::string name, Json root) {
    return std::make_shared<Template>(name, name, std::move(root));
}

void Template::ClearCache() {
    Cache().clear();
    Reported().clear();
}

// Needs a current scene. With activate off, the tree is returned still in building mode.
GameObject* Instantiate(const Template* tpl, const InstantiateOptions& opt) {
    if (!tpl) return nullptr;
    Scene* scene = Scene::Current();
    LoadContext ctx(tpl->file());
    Builder b(*scene, false);
    GameObject* root = b.BuildTemplate(*tpl, opt.parent, ctx, 0);
    ctx.RunDeferred();
    ReportOnce(tpl->path(), ctx.errors());
    Transform* t = root->transform();
    // World placement replaces the root's own, and is set before FinishBuild so that the first
    // callbacks see the final position.
    if (opt.position && opt.rotation) t->SetPositionAndRotation(*opt.position, *opt.rotation);
    else if (opt.position) t->SetPosition(*opt.position);
    else if (opt.rotation) t->SetRotation(*opt.rotation);
    if (opt.activate) scene->FinishBuild(root);
    return root;
}

GameObject* Instantiate(const std::shared_ptr<const Template>& tpl, const InstantiateOptions& opt) { return Instantiate(tpl.get(), opt); }
GameObject* Instantiate(const TemplateRef& ref, const InstantiateOptions& opt) { return Instantiate(ref.Get(), opt); }
GameObject* Instantiate(const std::shared_ptr<const Template>& tpl, const Vec3& pos, const Quat& rot, Transform* parent) {
    InstantiateOptions o;
    o.parent = parent;
    o.position = pos;
    o.rotation = rot;
    return Instantiate(tpl.get(), o);
}
GameObject* Instantiate(const std::shared_ptr<const Template>& tpl, Transform* parent) {
    InstantiateOptions o;
    o.parent = parent;
    return Instantiate(tpl.get(), o);
}

// Builds into the given scene, not the current one, and returns the errors instead of logging
// them. The tree stays in that scene, unactivated; rootOut is how the caller gets hold of it.
std::vector<std::string> BuildForCheck(Scene& scene, const Template& tpl, GameObject** rootOut) {
    LoadContext ctx(tpl.file());
    Builder b(scene, true);
    GameObject* root = b.BuildTemplate(tpl, nullptr, ctx, 0);
    ctx.RunDeferred();
    ValidateTree(root, ctx);
    if (rootOut) *rootOut = root;
    return ctx.errors();
}

}  // namespace engine
