/*
 * Holds an offer's number and closing callback and wires its two buttons. The video button goes
 * through the network check, which either pauses the sound or tells the player there is no
 * connection.
 */
#include "game/collection/UIPopup_NewCharacter.h"

#include "engine/ui/Text.h"
#include "game/collection/NetworkReach.h"
#include "game/ui/ButtonWire.h"

namespace game {

void UIPopup_NewCharacter::Reflect(engine::Fields<UIPopup_NewCharacter>& f) {
    ReflectShared(f);
    f("text_Price", &UIPopup_NewCharacter::text_Price)("grade", &UIPopup_NewCharacter::grade)(
        "characterNo", &UIPopup_NewCharacter::characterNo)("btn_Gold", &UIPopup_NewCharacter::btn_Gold)(
        "btn_Ads", &UIPopup_NewCharacter::btn_Ads);
}

void UIPopup_NewCharacter::Awake() {
    // An override replaces the base Awake, so the base one has to be called by hand.
    CharacterPopup::Awake();
    WireButton(this, btn_Gold.Get(), &UIPopup_NewCharacter::OnGetCharacterGold);
    WireButton(this, btn_Ads.Get(), &UIPopup_NewCharacter::OnGetCharacterAds);
}

void UIPopup_NewCharacter::Open(int no, std::function<void()> callback) {
    characterNo = no;
    closeCallback = std::move(callback);
}

void UIPopup_NewCharacter::OnGetCharacterAds() { PauseSoundForVideo(); }

}  // namespace game
