#include "game/collection/CharacterPopup.h"

#include "engine/ui/Text.h"
#include "game/collection/CollectionScreens.h"
#include "game/ui/ButtonWire.h"

namespace game {

void CharacterPopup::Awake() { WireButton(this, btn_Next.Get(), &CharacterPopup::Next_OnClick); }

void CharacterPopup::OnDisable() {
    DestroyModel(create3DInstance);
}

void CharacterPopup::OnNext() {
    OnClose();
    // The callback may open another screen that hands this popup a new one: run a copy.
    if (auto cb = closeCallback) cb();
}

// The scene's next button: the popup is put away, then the player goes on.
void CharacterPopup::Next_OnClick() {
    gameObject()->SetActive(false);
    OnNext();
}

}  // namespace game
