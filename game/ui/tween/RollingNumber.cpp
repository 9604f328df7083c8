/*
 * Writes a rolling value as text, cut to a whole number, with the capacity behind it when there is
 * one. RollingValue drives the roll and calls Write each frame.
 */
#include "game/ui/tween/RollingNumber.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/tween/RollingSteps.h"

namespace game {

void RollingNumber::Reflect(engine::Fields<RollingNumber>& f) {
    f("m_numberText", &RollingNumber::m_numberText);
    ReflectRoll(f);
    f("maxCount", &RollingNumber::maxCount);
}

void RollingNumber::Awake() {
    if (!m_numberText) m_numberText.Reset(GetComponent<engine::ui::Text>());
}

void RollingNumber::PlayToTime(int current, int next, int maxCountValue) {
    // Set before the roll because Write reads it on every frame; a roll already running picks up
    // the new capacity too.
    maxCount = maxCountValue;
    RollTo(current, next);
}

void RollingNumber::Write(float value) {
    engine::ui::Text* t = m_numberText.Get();
    if (!t) return;
    long long n = rolling::WholeNumber(value);
    t->SetText(maxCount != 0 ? engine::ui::Text::Format("{0}/{1}", n, maxCount) : std::to_string(n));
}

}  // namespace game
