/*
 * Moves a value toward its target in a coroutine and hands each step to the derived widget's
 * Write. RollTo stores both ends in fields that Roll reads when it starts; on a hidden widget they
 * are stored but nothing is written.
 */
#include "game/ui/tween/RollingValue.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/ui/tween/RollingSteps.h"

namespace game {

float RollingValue::GetMovedValue(float start, float end, float distance) { return rolling::MovedValue(start, end, distance); }

void RollingValue::RollTo(int current, int next) {
    m_currentValue = static_cast<float>(current);
    m_nextValue = static_cast<float>(next);
    engine::GameObject* go = gameObject();
    if (go->activeSelf() && go->activeInHierarchy()) StartCoroutine(Roll());
}

engine::Routine RollingValue::Roll() {
    // Kept locally so the last write uses this roll's own target even if RollTo has since changed
    // the field.
    const float value = m_nextValue;
    float prev = m_currentValue;
    // Measured once, so the speed stays steady instead of slowing as the gap shrinks.
    const float distance = Abs(m_currentValue - m_nextValue);
    float limit = m_During;
    co_await engine::NextFrame{};
    for (;;) {
        const float dt = engine::Time::deltaTime();
        prev = GetMovedValue(prev, m_nextValue, rolling::FrameStep(distance, dt, m_During));
        Write(prev);
        // Tested before subtracting: with 1 second and frames of 0.25, the target is reached on
        // the fourth frame and the roll ends on the sixth.
        if (limit < 0) {
            m_currentValue = m_nextValue;
            Write(value);
            co_return;
        }
        limit -= dt;
        co_await engine::NextFrame{};
    }
}

}  // namespace game
