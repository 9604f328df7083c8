#include "game/ui/tween/TweenCurveTarget.h"

namespace game {

void TweenCurveTarget::Reflect(engine::Fields<TweenCurveTarget>& f) {
    ReflectTarget(f);
    f("isLocal", &TweenCurveTarget::isLocal);
    f("From", &TweenCurveTarget::From);
    f("To", &TweenCurveTarget::To);
}

void TweenCurveTarget::Apply(engine::Transform& t, float factor) {
    engine::Transform* from = From.Get();
    engine::Transform* to = To.Get();
    if (!from || !to) return;  // an end that is gone leaves the target where it is
    engine::Vec3 a = from->position(), b = to->position();
    Write(t, a + (b - a) * Clamp01(factor));
}

}  // namespace game
