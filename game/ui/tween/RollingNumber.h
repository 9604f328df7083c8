#pragma once
// A number text that counts from one value to another over m_During seconds of game time
// (currency counters). It moves at a steady speed, writes one whole number a frame, and
// always ends on the target it was started with.
#include "game/ui/tween/RollingValue.h"

namespace engine::ui {
class Text;
}

namespace game {

class RollingNumber : public RollingValue {
public:
    engine::Ref<engine::ui::Text> m_numberText;  // the text on this object when empty
    bool isRolling = false;
    int maxCount = 0;  // not 0: written as "{0}/{1}" (held / capacity)

    static void Reflect(engine::Fields<RollingNumber>& f);

    // Rolls only while the counter is visible; a roll already running keeps going.
    void PlayToTime(int current, int next, int maxCount);

    void Awake() override;

protected:
    void Write(float value) override;
};

}  // namespace game
