#include "game/ui/tween/TweenCurveRotation.h"

#include "engine/scene/Transform.h"

namespace game {

void TweenCurveRotation::Reflect(engine::Fields<TweenCurveRotation>& f) {
    ReflectTween(f);
    f("target", &TweenCurveRotation::target);
    f("From", &TweenCurveRotation::From);
    f("To", &TweenCurveRotation::To);
}

void TweenCurveRotation::Awake() {
    if (!target) target.Reset(transform());
}

bool TweenCurveRotation::OnPlay() {
    engine::Transform* t = target.Get();
    if (!t) return false;
    origin_ = t->localRotation();
    hasOrigin_ = true;
    return true;
}

void TweenCurveRotation::OnUpdate(float factor) {
    engine::Transform* t = target.Get();
    if (!t) return;
    engine::Quat a = engine::math::Euler(From), b = engine::math::Euler(To);
    if (glm::dot(a, b) < 0) b = -b;  // the short way round
    float s = Clamp01(factor);
    t->SetLocalRotation(glm::normalize(a * (1 - s) + b * s));
}

void TweenCurveRotation::Rollback() {
    if (engine::Transform* t = target.Get(); t && hasOrigin_) t->SetLocalRotation(origin_);
}

}  // namespace game
