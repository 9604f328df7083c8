#pragma once
// Object templates: JSON trees of objects loaded by resource path and copied into the
// scene. A node:
//   { "name": "Tank", "tag": "Player", "layer": 8, "active": true,
//     "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1] or 1,
//     "components": [ { "type": "MeshRenderer", "mesh": "box", "color": "#3a8fd8" } ],
//     "children": [ ...nodes... ] }
// A node with "template": "Prefab/Other" is a copy of that template; its own name,
// transform, active flag, tag and layer override the copy's root, and its components and
// children are added to it. Keys beginning with "_" are comments.
#include "engine/scene/Reflect.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

class Scene;

class Template {
public:
    Template(std::string resourcePath, std::string file, Json root)
        : path_(std::move(resourcePath)), file_(std::move(file)), root_(std::move(root)) {}
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    const Json& json() const { return root_; }

    // Loads through the cache; null when the file is missing or not valid JSON (logged).
    static std::shared_ptr<const Template> Load(const std::string& resourcePath);
    static std::shared_ptr<const Template> FromJson(std::string name, Json root);
    static void ClearCache();

private:
    std::string path_;
    std::string file_;
    Json root_;
};

struct InstantiateOptions {
    Transform* parent = nullptr;
    std::optional<Vec3> position;  // world position; the template's own when empty
    std::optional<Quat> rotation;
    bool activate = true;  // false: build only, no callbacks (the content check)

    // The common case: a copy under `p` with the template's own placement.
    static InstantiateOptions Under(Transform* p) {
        InstantiateOptions o;
        o.parent = p;
        return o;
    }
};

// Copies a template into the current scene. Problems in the content are logged with file
// and path and skipped; the copy is still made. Returns null only when `tpl` is null.
GameObject* Instantiate(const Template* tpl, const InstantiateOptions& opt = {});
GameObject* Instantiate(const std::shared_ptr<const Template>& tpl, const InstantiateOptions& opt = {});
GameObject* Instantiate(const TemplateRef& ref, const InstantiateOptions& opt = {});
GameObject* Instantiate(const std::shared_ptr<const Template>& tpl, const Vec3& pos, const Quat& rot, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<const Template>& tpl, Transform* parent);

// Builds without activating and returns every problem found (for the content check).
std::vector<std::string> BuildForCheck(Scene& scene, const Template& tpl, GameObject** rootOut = nullptr);

}  // namespace engine
