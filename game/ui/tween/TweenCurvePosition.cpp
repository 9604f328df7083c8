/*
 * Registers the straight-line move's fields and writes each frame's point, clamping the factor so
 * an overshooting curve stops at the ends.
 */
#include "game/ui/tween/TweenCurvePosition.h"

namespace game {

void TweenCurvePosition::Reflect(engine::Fields<TweenCurvePosition>& f) {
    ReflectTarget(f);
    f("isLocal", &TweenCurvePosition::isLocal);
    f("From", &TweenCurvePosition::From);
    f("To", &TweenCurvePosition::To);
}

void TweenCurvePosition::Apply(engine::Transform& t, float factor) { Write(t, From + (To - From) * Clamp01(factor)); }

}  // namespace game
