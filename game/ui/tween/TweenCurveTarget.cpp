#include "game/ui/tween/TweenCurveTarget.h"

#include "engine/scene/Transform.h"

namespace game {

void TweenCurveTarget::Reflect(engine::Fields<TweenCurveTarget>& f) {
    ReflectTween(f);
    f("target", &TweenCurveTarget::target);
    f("isLocal", &TweenCurveTarget::isLocal);
    f("From", &TweenCurveTarget::From);
    f("To", &TweenCurveTarget::To);
}

void TweenCurveTarget::Awake() {
    if (!target) target.Reset(transform());
}

void TweenCurveTarget::Write(const engine::Vec3& p) {
    engine::Transform* t = target.Get();
    if (!t) return;
    if (isLocal) t->SetLocalPosition(p);
    else t->SetPosition(p);
}

bool TweenCurveTarget::OnPlay() {
    engine::Transform* t = target.Get();
    if (!t) return false;
    origin_ = isLocal ? t->localPosition() : t->position();
    hasOrigin_ = true;
    return true;
}

void TweenCurveTarget::OnUpdate(float factor) {
    engine::Transform* from = From.Get();
    engine::Transform* to = To.Get();
    if (!from || !to) return;  // an end that is gone leaves the target where it is
    engine::Vec3 a = from->position(), b = to->position();
    Write(a + (b - a) * Clamp01(factor));
}

void TweenCurveTarget::Rollback() {
    if (hasOrigin_) Write(origin_);
}

}  // namespace game
