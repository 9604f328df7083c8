#pragma once
// Wires a screen's button to one of the screen's handlers: the tap reaches the handler only
// while the screen still exists.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

namespace game {

template <class T>
void WireButton(T* screen, engine::GameObject* go, void (T::*handler)()) {
    auto* b = go ? go->GetComponent<engine::ui::Button>() : nullptr;
    if (!b) return;
    b->AddListener([self = engine::Ref<T>(screen), handler] {
        if (T* s = self.Get()) (s->*handler)();
    });
}

}  // namespace game
