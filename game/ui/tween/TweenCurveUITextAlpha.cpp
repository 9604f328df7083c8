#include "game/ui/tween/TweenCurveUITextAlpha.h"

#include "engine/ui/Text.h"

namespace game {

void TweenCurveUITextAlpha::Reflect(engine::Fields<TweenCurveUITextAlpha>& f) {
    ReflectTween(f);
    f("target", &TweenCurveUITextAlpha::target);
    f("From", &TweenCurveUITextAlpha::From);
    f("To", &TweenCurveUITextAlpha::To);
}

void TweenCurveUITextAlpha::Awake() {
    if (!target) target.Reset(GetComponent<engine::ui::Text>());
}

bool TweenCurveUITextAlpha::OnPlay() {
    engine::ui::Text* t = target.Get();
    if (!t) return false;
    saved_ = t->color;
    hasOrigin_ = true;
    return true;
}

void TweenCurveUITextAlpha::OnUpdate(float factor) {
    engine::ui::Text* t = target.Get();
    if (!t) return;
    saved_.a = To * factor + (1 - factor) * From;
    t->color = saved_;
}

void TweenCurveUITextAlpha::Rollback() {
    if (engine::ui::Text* t = target.Get(); t && hasOrigin_) t->color = saved_;
}

}  // namespace game
