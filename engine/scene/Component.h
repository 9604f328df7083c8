#pragma once
// A component is behaviour attached to a GameObject. Override only the callbacks you
// need: the scene notices which ones a type overrides (see CallbackMask) and calls only
// those, so an empty callback costs nothing per frame.
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;
class LoadContext;

enum Callback : uint32_t {
    kCbUpdate = 1u << 0,
    kCbFixedUpdate = 1u << 1,
    kCbLateUpdate = 1u << 2,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // --- callbacks, in the order the scene calls them over an object's life ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Content check: report problems of the values a template gave (missing clips...)
    // with ctx.Error. Runs on a built copy that was never activated.
    virtual void Validate(LoadContext& /*ctx*/) const {}

    GameObject* gameObject() const { return owner_; }
    // Kept beside the owner: physics and UI ask for it thousands of times a frame.
    Transform* transform() const { return ownerTransform_; }
    Scene* scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Multi-frame routines. The first step runs inside the call; the routine stops when
    // this component's object is deactivated or destroyed, or when stopped by handle.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Registered type name (empty for types never registered).
    const std::string& TypeName() const;

    // Shortcuts to the owner.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    Transform* ownerTransform_ = nullptr;  // owner_'s transform, which never changes
    uint32_t callbacks_ = 0;     // which per-frame callbacks this type overrides
    int listIndex_[3] = {-1, -1, -1};  // position in the scene's per-frame lists
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    const std::string* typeName_ = nullptr;
};

// Which per-frame callbacks T overrides. `&T::Update` has type `void (Component::*)()`
// exactly when T inherits Component's empty version.
template <class T>
constexpr uint32_t CallbackMask() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kCbUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kCbFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kCbLateUpdate;
    return m;
}

}  // namespace engine
