/*
 * Turns the target by blending two quaternions, built again from the Euler ends each frame.
 */
#include "game/ui/tween/TweenCurveRotation.h"

namespace game {

void TweenCurveRotation::Reflect(engine::Fields<TweenCurveRotation>& f) {
    ReflectTarget(f);
    f("From", &TweenCurveRotation::From);
    f("To", &TweenCurveRotation::To);
}

void TweenCurveRotation::Apply(engine::Transform& t, float factor) {
    engine::Quat a = engine::math::Euler(From), b = engine::math::Euler(To);
    // A quaternion and its negative are the same orientation, so only the path changes.
    if (glm::dot(a, b) < 0) b = -b;  // the short way round
    float s = Clamp01(factor);
    t.SetLocalRotation(glm::normalize(a * (1 - s) + b * s));
}

}  // namespace game
