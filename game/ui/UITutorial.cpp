#include "game/ui/UITutorial.h"

#include "engine/ui/Joystick.h"
#include "game/core/GameManager.h"
#include "game/play/GamePlayManager.h"
#include "game/ui/UIPlay.h"

#include <algorithm>

namespace game {

void UITutorial::Reflect(engine::Fields<UITutorial>& f) {
    f("bg", &UITutorial::bg)("arrowBottom", &UITutorial::arrowBottom)("arrowClick", &UITutorial::arrowClick)(
        "btn_Target", &UITutorial::btn_Target);
}

void UITutorial::OnTutorial(bool active) {
    if (engine::GameObject* g = bg.Get()) g->SetActive(active);
}

void UITutorial::SetTutorial() {
    const bool running =
        GamePlayManager::IsInstance() && GamePlayManager::instance()->currentTutorialType != TutorialType::None;
    OnTutorial(running);
    if (running) {
        // A thumb still on the stick would keep the tank driving under the dimming.
        if (UIPlay* hud = UIPlay::instance())
            if (engine::ui::Joystick* stick = hud->Joystick()) stick->OnPointerUp();
    }
    // The HUD raises the lesson's button once the dimming has settled, and puts the
    // buttons back sooner when the lesson is over. It reads the tutorial when it runs.
    GameManager::instance()->Delay(running ? 1.0f : 0.2f, [] {
        if (UIPlay* hud = UIPlay::instance()) hud->OnTutorial();
    });
}

TutorialType UITutorial::PickTutorial(const std::vector<TutorialType>& seen) {
    for (TutorialType t : {TutorialType::ShopBoxOpen, TutorialType::SoldierEquip})
        if (std::find(seen.begin(), seen.end(), t) == seen.end()) return t;
    return TutorialType::None;
}

}  // namespace game
