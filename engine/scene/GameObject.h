#pragma once
// A named node of the scene: tag, layer, active flag, a Transform and components.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }
    void SetLayerRecursively(int l);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() { return transform_; }
    const Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Kept alive when the scene is cleared for a new game scene.
    void SetDontDestroyOnLoad(bool keep) { dontDestroyOnLoad_ = keep; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), CallbackMask<T>());
        return raw;
    }
    // Adds an already constructed component (used by the template loader).
    Component* AddComponent(std::unique_ptr<Component> c, uint32_t callbackMask, const std::string* typeName = nullptr);

    template <class T> T* GetComponent() const {
        for (auto& c : components_) {
            if (SkipsTransform<T>(c.get())) continue;
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        }
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_) {
            if (SkipsTransform<T>(c.get())) continue;
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        }
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_->children())
            if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_) GetComponents<T>(out);
        for (Transform* ch : transform_->children()) ch->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T> T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Moves on whenever a component joins or leaves the list: caches of "the first X on
    // this object" stay valid while it stands still.
    uint32_t componentsVersion() const { return componentsVersion_; }

    bool isDestroyed() const { return destroyRequested_; }

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    // Every object's Transform is a plain Transform: a search for a type it is not cannot
    // match it, and a failed dynamic_cast is the dearest step of the search.
    template <class T> bool SkipsTransform(const Component* c) const {
        if constexpr (std::is_base_of_v<T, Transform>) return false;
        else return c == transform_;
    }
    GameObject(Scene* scene, std::string name);
    void Attach(std::unique_ptr<Component> c, uint32_t mask, const std::string* typeName = nullptr);
    void UpdateActiveInHierarchy(bool parentActive);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true when the scene activates it
    bool dontDestroyOnLoad_ = false;
    bool destroyRequested_ = false;
    bool building_ = false;  // being filled by the template loader: no callbacks yet
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t componentsVersion_ = 0;
    size_t sceneIndex_ = 0;
};

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return owner_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

}  // namespace engine
