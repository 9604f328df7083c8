#include "game/ui/tween/TweenCurvePosition.h"

#include "engine/scene/Transform.h"

namespace game {

void TweenCurvePosition::Reflect(engine::Fields<TweenCurvePosition>& f) {
    ReflectTween(f);
    f("target", &TweenCurvePosition::target);
    f("isLocal", &TweenCurvePosition::isLocal);
    f("From", &TweenCurvePosition::From);
    f("To", &TweenCurvePosition::To);
}

void TweenCurvePosition::Awake() {
    if (!target) target.Reset(transform());
}

void TweenCurvePosition::Write(const engine::Vec3& p) {
    engine::Transform* t = target.Get();
    if (!t) return;
    if (isLocal) t->SetLocalPosition(p);
    else t->SetPosition(p);
}

bool TweenCurvePosition::OnPlay() {
    engine::Transform* t = target.Get();
    if (!t) return false;
    origin_ = isLocal ? t->localPosition() : t->position();
    hasOrigin_ = true;
    return true;
}

void TweenCurvePosition::OnUpdate(float factor) { Write(From + (To - From) * Clamp01(factor)); }

void TweenCurvePosition::Rollback() {
    if (hasOrigin_) Write(origin_);
}

}  // namespace game
