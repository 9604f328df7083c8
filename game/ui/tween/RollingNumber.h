#pragma once
// A number text that counts from one value to another over m_During seconds of game time
// (currency counters). It moves at a steady speed, writes one whole number a frame, and
// always ends on the target it was started with.
#include "engine/scene/Reflect.h"
#include "engine/time/Routine.h"

namespace engine::ui {
class Text;
}

namespace game {

class RollingNumber : public engine::Component {
public:
    engine::Ref<engine::ui::Text> m_numberText;  // the text on this object when empty
    float m_During = 1;
    float m_currentValue = 0;
    float m_nextValue = 0;
    bool isRolling = false;
    int maxCount = 0;  // not 0: written as "{0}/{1}" (held / capacity)

    static void Reflect(engine::Fields<RollingNumber>& f);
    float DurinTime() const { return m_During; }

    // Rolls only while the counter is visible; a roll already running keeps going.
    void PlayToTime(int current, int next, int maxCount);
    static float GetMovedValue(float start, float end, float distance);
    static float Abs(float v) { return v < 0 ? -v : v; }

    void Awake() override;

private:
    engine::Routine Roll();
    void Write(float value);
};

}  // namespace game
