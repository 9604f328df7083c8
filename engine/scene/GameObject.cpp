/*
 * Owns an object's components and carries changes of its active state down the hierarchy. An
 * object is active only when its own flag and its parent's state both allow it;
 * UpdateActiveInHierarchy works that out, tells the scene about each component, then recurses into
 * the children.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    // The transform is wired by hand instead of through Attach, so it causes no activation call
    // and leaves componentsVersion_ at 0.
    t->owner_ = this;
    t->ownerTransform_ = transform_;
    t->awoken_ = t->started_ = true;  // the transform has no behaviour of its own
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetLayerRecursively(int l) {
    layer_ = l;
    for (Transform* c : transform_->children()) c->gameObject()->SetLayerRecursively(l);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c, uint32_t mask, const std::string* typeName) {
    Component* raw = c.get();
    Attach(std::move(c), mask, typeName);
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c, uint32_t mask, const std::string* typeName) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->ownerTransform_ = transform_;
    raw->callbacks_ = mask;
    if (typeName) raw->typeName_ = typeName;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    // On an object already active the component starts at once; otherwise it waits for the
    // object's activation.
    if (!building_ && activeInHierarchy_ && !destroyRequested_) scene_->ComponentBecameActive(raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyRequested_) return;
    activeSelf_ = active;
    // While the object is being built only the flag is recorded.
    if (building_) return;
    Transform* p = transform_->parent();
    UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    if (building_ || destroyRequested_) return;
    bool now = parentActive && activeSelf_;
    // With an inactive parent, switching activeSelf_ on still gives false here, so nothing is
    // notified and the children are not visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Callbacks may add or destroy components and children: walk by index over copies.
    std::vector<Ref<Component>> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        // A callback may destroy this object or flip its state again; the nested call has then
        // done its own walk, and continuing would deliver outdated notices.
        if (destroyRequested_ || activeInHierarchy_ != now) return;
        Component* c = r.Get();
        if (!c || c->destroyed_) continue;
        if (now)
            scene_->ComponentBecameActive(c);
        else
            scene_->ComponentBecameInactive(c);
    }
    // Systems hear of it after this object's components but before its children.
    if (!now) scene_->ForSystems([this](SceneSystem& s) { s.OnObjectDeactivated(this); });
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : transform_->children()) kids.emplace_back(t->gameObject());
    for (auto& k : kids) {
        if (destroyRequested_ || activeInHierarchy_ != now) return;
        // A child that a callback destroyed or moved to another parent is left out.
        if (GameObject* g = k.Get(); g && g->transform()->parent() == transform_) g->UpdateActiveInHierarchy(now);
    }
}

}  // namespace engine
