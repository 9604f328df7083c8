#include "game/ui/UITutorial.h"

namespace game {

void UITutorial::Reflect(engine::Fields<UITutorial>& f) {
    f("bg", &UITutorial::bg)("arrowBottom", &UITutorial::arrowBottom)("arrowClick", &UITutorial::arrowClick)(
        "btn_Target", &UITutorial::btn_Target);
}

void UITutorial::OnTutorial(bool active) {
    if (engine::GameObject* g = bg.Get()) g->SetActive(active);
}

// PARALLEL-STUB: the settings helper builds this.
void UITutorial::SetTutorial() {}

}  // namespace game
