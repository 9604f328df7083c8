/*
 * Registers the fade's ends and writes the alpha unclamped, so an overshooting curve can pass From
 * or To.
 */
#include "game/ui/tween/TweenCurveUITextAlpha.h"

namespace game {

void TweenCurveUITextAlpha::Reflect(engine::Fields<TweenCurveUITextAlpha>& f) {
    ReflectTarget(f);
    f("From", &TweenCurveUITextAlpha::From);
    f("To", &TweenCurveUITextAlpha::To);
}

void TweenCurveUITextAlpha::Apply(engine::ui::Text& t, float factor) {
    origin().a = To * factor + (1 - factor) * From;
    t.color = origin();
}

}  // namespace game
