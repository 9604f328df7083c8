#pragma once
// Fades a UI text in or out: only its alpha moves, red, green and blue stay as they were
// when the tween started.
#include "game/ui/tween/TweenCurve.h"

namespace engine::ui {
class Text;
}

namespace game {

class TweenCurveUITextAlpha : public TweenCurve {
public:
    engine::Ref<engine::ui::Text> target;  // the text on this object when empty
    float From = 0;
    float To = 1;

    static void Reflect(engine::Fields<TweenCurveUITextAlpha>& f);
    void Awake() override;

protected:
    void Rollback() override;
    void OnUpdate(float factor) override;
    bool OnPlay() override;

private:
    // The colour at the start; its alpha follows the last value written, so a rollback
    // restores the colour and keeps the fade where it got to.
    engine::Color saved_{1, 1, 1, 1};
    bool hasOrigin_ = false;
};

}  // namespace game
