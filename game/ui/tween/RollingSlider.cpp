/*
 * Passes each step of a roll to a slider as a float, without the rounding to whole numbers that
 * RollingNumber does. A slider set in content wins over the one Awake looks up.
 */
#include "game/ui/tween/RollingSlider.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"

namespace game {

void RollingSlider::Reflect(engine::Fields<RollingSlider>& f) {
    f("m_Slider", &RollingSlider::m_Slider);
    ReflectRoll(f);
}

void RollingSlider::Awake() {
    if (!m_Slider) m_Slider.Reset(GetComponent<engine::ui::Slider>());
}

void RollingSlider::Write(float value) {
    if (engine::ui::Slider* s = m_Slider.Get()) s->SetValue(value);
}

}  // namespace game
