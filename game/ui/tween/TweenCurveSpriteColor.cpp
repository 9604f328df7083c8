#include "game/ui/tween/TweenCurveSpriteColor.h"

#include "engine/ui/Graphic.h"

namespace game {

void TweenCurveSpriteColor::Reflect(engine::Fields<TweenCurveSpriteColor>& f) {
    ReflectTween(f);
    f("target", &TweenCurveSpriteColor::target);
    f("From", &TweenCurveSpriteColor::From);
    f("To", &TweenCurveSpriteColor::To);
}

void TweenCurveSpriteColor::Awake() {
    if (!target) target.Reset(GetComponent<engine::ui::Graphic>());
}

bool TweenCurveSpriteColor::OnPlay() {
    auto* t = target.Get();
    if (!t) return false;
    origin_ = t->color;
    hasOrigin_ = true;
    return true;
}

// Not clamped: a curve that overshoots may push the colour past its ends on purpose.
void TweenCurveSpriteColor::OnUpdate(float factor) {
    if (auto* t = target.Get()) t->color = Mix(From, To, factor);
}

void TweenCurveSpriteColor::Rollback() {
    if (auto* t = target.Get(); t && hasOrigin_) t->color = origin_;
}

}  // namespace game
