#include "game/ui/tween/TweenCurveScale.h"

#include "engine/scene/Transform.h"

namespace game {

void TweenCurveScale::Reflect(engine::Fields<TweenCurveScale>& f) {
    ReflectTween(f);
    f("target", &TweenCurveScale::target);
    f("From", &TweenCurveScale::From);
    f("To", &TweenCurveScale::To);
}

void TweenCurveScale::Awake() {
    if (!target) target.Reset(transform());
}

bool TweenCurveScale::OnPlay() {
    engine::Transform* t = target.Get();
    if (!t) return false;
    origin_ = t->localScale();
    hasOrigin_ = true;
    return true;
}

void TweenCurveScale::OnUpdate(float factor) {
    if (engine::Transform* t = target.Get()) t->SetLocalScale(From + (To - From) * Clamp01(factor));
}

void TweenCurveScale::Rollback() {
    if (engine::Transform* t = target.Get(); t && hasOrigin_) t->SetLocalScale(origin_);
}

}  // namespace game
