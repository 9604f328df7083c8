#pragma once
// Tints a UI image between two colours: blinking buttons, warnings.
#include "game/ui/tween/TweenCurve.h"

namespace engine::ui {
class Image;
}

namespace game {

class TweenCurveUIColor : public TweenCurve {
public:
    engine::Ref<engine::ui::Image> target;  // the one on this object when empty
    engine::Color From{1, 1, 1, 1};
    engine::Color To{1, 1, 1, 1};

    static void Reflect(engine::Fields<TweenCurveUIColor>& f);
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
