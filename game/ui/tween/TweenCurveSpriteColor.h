#pragma once
// Tints a sprite drawn by the UI (an image or text) between two colours: flashes, blinking.
#include "game/ui/tween/TweenCurve.h"

namespace engine::ui {
class Graphic;
}

namespace game {

class TweenCurveSpriteColor : public TweenCurve {
public:
    engine::Ref<engine::ui::Graphic> target;  // the one on this object when empty
    engine::Color From{1, 1, 1, 1};
    engine::Color To{1, 1, 1, 1};

    static void Reflect(engine::Fields<TweenCurveSpriteColor>& f);
    void Awake() override;

protected:
    void Rollback() override;
    void OnUpdate(float factor) override;
    bool OnPlay() override;

private:
    engine::Color origin_{1, 1, 1, 1};
    bool hasOrigin_ = false;
};

}  // namespace game
