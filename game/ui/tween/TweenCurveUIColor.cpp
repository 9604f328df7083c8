#include "game/ui/tween/TweenCurveUIColor.h"

#include "engine/ui/Image.h"

namespace game {

void TweenCurveUIColor::Reflect(engine::Fields<TweenCurveUIColor>& f) {
    ReflectTween(f);
    f("target", &TweenCurveUIColor::target);
    f("From", &TweenCurveUIColor::From);
    f("To", &TweenCurveUIColor::To);
}

void TweenCurveUIColor::Awake() {
    if (!target) target.Reset(GetComponent<engine::ui::Image>());
}

bool TweenCurveUIColor::OnPlay() {
    auto* t = target.Get();
    if (!t) return false;
    origin_ = t->color;
    hasOrigin_ = true;
    return true;
}

// Not clamped: a curve that overshoots may push the colour past its ends on purpose.
void TweenCurveUIColor::OnUpdate(float factor) {
    if (auto* t = target.Get()) t->color = Mix(From, To, factor);
}

void TweenCurveUIColor::Rollback() {
    if (auto* t = target.Get(); t && hasOrigin_) t->color = origin_;
}

}  // namespace game
