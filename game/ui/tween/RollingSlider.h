#pragma once
// A slider that glides from one value to another over m_During seconds of game time
// (experience bars), by the same steps as RollingNumber.
#include "engine/scene/Reflect.h"
#include "engine/time/Routine.h"

namespace engine::ui {
class Slider;
}

namespace game {

class RollingSlider : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> m_Slider;  // the slider on this object when empty
    float m_During = 1;
    float m_currentValue = 0;
    float m_nextValue = 0;

    static void Reflect(engine::Fields<RollingSlider>& f);
    float DurinTime() const { return m_During; }

    // Rolls only while the slider is visible; a roll already running keeps going.
    void PlayToTime(int current, int next);
    static float GetMovedValue(float start, float end, float distance);
    static float Abs(float v) { return v < 0 ? -v : v; }

    void Awake() override;

private:
    engine::Routine Roll();
    void Write(float value);
};

}  // namespace game
