/*
 * Shows a number in one of two texts and times its end by the length of the animation clip.
 * ShowFloatingNumber sets up the texts and hands over to PlayFloatingNumber, which schedules
 * `finish` through GameManager on every path.
 */
#include "game/ui/FloatingNumber.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

namespace game {

const char* FloatingNumberClip(int dir) {
    switch (dir) {
        case 0: return "UI_DamageCenter";
        case 1: return "UI_DamageRight";
        case -1: return "UI_DamageLeft";
        default: return "";
    }
}

void PlayFloatingNumber(engine::Animation* ani, int dir, std::function<void()> finish) {
    const std::string clip = FloatingNumberClip(dir);
    if (clip.empty()) {
        GameManager::instance()->Delay(0, std::move(finish));
        return;
    }
    // Stays 0 without an animation, so `finish` is still scheduled and the caller gets its number
    // back.
    float length = 0;
    if (ani) {
        ani->Stop(clip);  // a reused number starts its rise from the beginning
        ani->Play(clip);
        length = ani->Length(clip);
    }
    GameManager::instance()->Delay(length, std::move(finish));
}

void ShowFloatingNumber(engine::ui::Text* playerText, engine::ui::Text* enemyText, bool forPlayer, const std::string& text,
                        engine::Animation* ani, int dir, std::function<void()> finish) {
    // Both are hidden first because a reused number may still show the other side's text from its
    // last use.
    if (playerText) playerText->gameObject()->SetActive(false);
    if (enemyText) enemyText->gameObject()->SetActive(false);
    if (engine::ui::Text* shown = forPlayer ? playerText : enemyText) shown->gameObject()->SetActive(true);
    if (playerText) playerText->SetText(text);
    if (enemyText) enemyText->SetText(text);
    PlayFloatingNumber(ani, dir, std::move(finish));
}

}  // namespace game
