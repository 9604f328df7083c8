#pragma once
// The moment a character joins: its name and model, and a button that goes on.
#include "game/collection/CharacterPopup.h"

namespace game {

class UIPopup_GetCharacter : public CharacterPopup {
public:
    static void Reflect(engine::Fields<UIPopup_GetCharacter>& f) { ReflectShared(f); }

    void Open(int, std::function<void()> callback) { closeCallback = std::move(callback); }
};

}  // namespace game
