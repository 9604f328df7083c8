#pragma once
// Wires a button of a quest screen to one of the screen's handlers; the screen may be gone
// by the time the button is pressed (the press is then ignored).
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

template <class Screen>
void ListenButton(const engine::Ref<engine::GameObject>& go, Screen* self, void (Screen::*handler)()) {
    engine::GameObject* g = go.Get();
    auto* b = g ? g->GetComponent<engine::ui::Button>() : nullptr;
    if (!b) return;
    b->AddListener([ref = engine::Ref<Screen>(self), handler] {
        if (Screen* s = ref.Get()) (s->*handler)();
    });
}

}  // namespace game
