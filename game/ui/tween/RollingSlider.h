#pragma once
// A slider that glides from one value to another over m_During seconds of game time
// (experience bars), by the same steps as RollingNumber.
#include "game/ui/tween/RollingValue.h"

namespace engine::ui {
class Slider;
}

namespace game {

class RollingSlider : public RollingValue {
public:
    engine::Ref<engine::ui::Slider> m_Slider;  // the slider on this object when empty

    static void Reflect(engine::Fields<RollingSlider>& f);

    // Rolls only while the slider is visible; a roll already running keeps going.
    void PlayToTime(int current, int next) { RollTo(current, next); }

    void Awake() override;

protected:
    void Write(float value) override;
};

}  // namespace game
