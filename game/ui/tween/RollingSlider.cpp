#include "game/ui/tween/RollingSlider.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "game/ui/tween/RollingSteps.h"

namespace game {

void RollingSlider::Reflect(engine::Fields<RollingSlider>& f) {
    f("m_Slider", &RollingSlider::m_Slider);
    f("m_During", &RollingSlider::m_During);
    f("m_currentValue", &RollingSlider::m_currentValue);
    f("m_nextValue", &RollingSlider::m_nextValue);
}

void RollingSlider::Awake() {
    if (!m_Slider) m_Slider.Reset(GetComponent<engine::ui::Slider>());
}

float RollingSlider::GetMovedValue(float start, float end, float distance) { return rolling::MovedValue(start, end, distance); }

void RollingSlider::PlayToTime(int current, int next) {
    m_currentValue = static_cast<float>(current);
    m_nextValue = static_cast<float>(next);
    engine::GameObject* go = gameObject();
    if (go->activeSelf() && go->activeInHierarchy()) StartCoroutine(Roll());
}

void RollingSlider::Write(float value) {
    if (engine::ui::Slider* s = m_Slider.Get()) s->SetValue(value);
}

engine::Routine RollingSlider::Roll() {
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
