/*
 * Registers the scale tween's ends after the shared target fields.
 */
#include "game/ui/tween/TweenCurveScale.h"

namespace game {

void TweenCurveScale::Reflect(engine::Fields<TweenCurveScale>& f) {
    ReflectTarget(f);
    f("From", &TweenCurveScale::From);
    f("To", &TweenCurveScale::To);
}

}  // namespace game
