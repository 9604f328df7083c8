#include "game/ui/tween/RollingNumber.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/tween/RollingSteps.h"

namespace game {

void RollingNumber::Reflect(engine::Fields<RollingNumber>& f) {
    f("m_numberText", &RollingNumber::m_numberText);
    f("m_During", &RollingNumber::m_During);
    f("m_currentValue", &RollingNumber::m_currentValue);
    f("m_nextValue", &RollingNumber::m_nextValue);
    f("maxCount", &RollingNumber::maxCount);
}

void RollingNumber::Awake() {
    if (!m_numberText) m_numberText.Reset(GetComponent<engine::ui::Text>());
}

float RollingNumber::GetMovedValue(float start, float end, float distance) { return rolling::MovedValue(start, end, distance); }

void RollingNumber::PlayToTime(int current, int next, int maxCountValue) {
    maxCount = maxCountValue;
    m_currentValue = static_cast<float>(current);
    m_nextValue = static_cast<float>(next);
    engine::GameObject* go = gameObject();
    if (go->activeSelf() && go->activeInHierarchy()) StartCoroutine(Roll());
}

void RollingNumber::Write(float value) {
    engine::ui::Text* t = m_numberText.Get();
    if (!t) return;
    long long n = rolling::WholeNumber(value);
    t->SetText(maxCount != 0 ? engine::ui::Text::Format("{0}/{1}", n, maxCount) : std::to_string(n));
}

engine::Routine RollingNumber::Roll() {
    const float value = m_nextValue;
    float prev = m_currentValue;
    const float distance = Abs(m_currentValue - m_nextValue);
    float limit = m_During;
    co_await engine::NextFrame{};
    for (;;) {
        const float dt = engine::Time::deltaTime();
        prev = GetMovedValue(prev, m_nextValue, rolling::FrameStep(distance, dt, m_During));
        Write(prev);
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
