/*
 * Links a component to its owner's scene: enabling, disabling and coroutines are passed on to the
 * scene once the owner allows them. A component takes part only while it is enabled, not destroyed
 * and its object is active in the hierarchy.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() = default;

Scene* Component::scene() const { return owner_ ? owner_->scene() : nullptr; }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(const std::string& t) const { return owner_->CompareTag(t); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed_; }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already stored; callbacks wait if the object is inactive or Awake has not run.
    if (!owner_ || destroyed_ || !owner_->activeInHierarchy() || !awoken_) return;
    Scene* s = owner_->scene();
    if (on)
        s->ComponentBecameActive(this);
    else if (enabledCalled_) {
        // Cleared before OnDisable, so calls made from inside the callback find it already down.
        enabledCalled_ = false;
        OnDisable();
        s->UnregisterComponent(this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!owner_ || destroyed_ || !owner_->activeInHierarchy()) return {};  // an inactive object runs none
    return owner_->scene()->routines().Start(this, std::move(routine));
}
void Component::StopCoroutine(const RoutineHandle& h) {
    if (owner_) owner_->scene()->routines().Stop(h);
}
void Component::StopAllCoroutines() {
    if (owner_) owner_->scene()->routines().StopOwnedBy(this);
}

const std::string& Component::TypeName() const {
    // Static because the function returns a reference.
    static const std::string empty;
    return typeName_ ? *typeName_ : empty;
}

}  // namespace engine
