/*
 * Shows a character's state by switching faces on and off, and reports taps without acting on
 * them. RefreshInfo reads isUnlock and isInven and puts the item back to its unchosen look; Select
 * adds the frame and so has to come after it. OnSelect sends the number and flags over the bus,
 * and UIPopup_Inventory answers by calling Select on the old and new items.
 */
#include "game/collection/UI_ItemInventoryCharacter.h"

#include "engine/anim/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/collection/CollectionScreens.h"
#include "game/core/UIMessageProcess.h"
#include "game/ui/ButtonWire.h"

namespace game {

void UI_ItemInventoryCharacter::Reflect(engine::Fields<UI_ItemInventoryCharacter>& f) {
    using C = UI_ItemInventoryCharacter;
    f("BG_Unlock", &C::BG_Unlock)("BG_Lock", &C::BG_Lock)("BG_Selectable", &C::BG_Selectable)(
        "BG_Selected", &C::BG_Selected)("Button_Unlock", &C::Button_Unlock)("Button_Lock", &C::Button_Lock)(
        "Button_Selectable", &C::Button_Selectable)("Button_Selected", &C::Button_Selected)(
        "Grade_Rare", &C::Grade_Rare)("Grade_Epic", &C::Grade_Epic)("Grade_Legend", &C::Grade_Legend)(
        "image", &C::image)("image_Lock", &C::image_Lock)("text_Price", &C::text_Price)(
        "outline_normal", &C::outline_normal)("outline_Selected", &C::outline_Selected)(
        "selectFrame", &C::selectFrame)("characterNo", &C::characterNo)("isUnlock", &C::isUnlock)(
        "isInven", &C::isInven)("selectable", &C::selectable)("animation", &C::animation)(
        "button_Select", &C::button_Select);
}

void UI_ItemInventoryCharacter::Awake() {
    WireButton(this, button_Select ? button_Select.Get() : gameObject(), &UI_ItemInventoryCharacter::OnSelect);
}

void UI_ItemInventoryCharacter::SetInfo(int no) {
    characterNo = no;
    ShowFace(Grade_Rare, false);
    ShowFace(Grade_Epic, false);
    ShowFace(Grade_Legend, false);
}

void UI_ItemInventoryCharacter::RefreshInfo() {
    selectable = false;
    ShowFace(outline_normal, true);
    ShowFace(outline_Selected, false);
    ShowFace(selectFrame, false);
    // Unlocked, owned but locked (the picture alone), or locked: one face of each pair.
    const bool unlocked = isUnlock;
    // isUnlock outranks isInven: when it is true the unlock pair shows whatever isInven says.
    // False with isInven true shows neither pair, and both false shows the lock pair.
    const bool bare = !isUnlock && isInven;
    ShowFace(BG_Unlock, unlocked);
    ShowFace(Button_Unlock, unlocked);
    ShowFace(BG_Lock, !unlocked && !bare);
    ShowFace(Button_Lock, !unlocked && !bare);
    ShowFace(BG_Selectable, false);
    ShowFace(BG_Selected, false);
    ShowFace(Button_Selectable, false);
    ShowFace(Button_Selected, false);
    ShowFace(image, true);
}

void UI_ItemInventoryCharacter::Select(bool on) { ShowFace(selectFrame, on); }

void UI_ItemInventoryCharacter::Focus(bool on) {
    engine::Animation* a = animation.Get();
    if (on) {
        if (a) a->Play(kFocusClip);
        return;
    }
    if (a) a->Stop();
    // Stopping may leave the scale wherever the clip had brought it, so it is set back to 1 by
    // hand.
    transform()->SetLocalScale(engine::Vec3(1));
}

void UI_ItemInventoryCharacter::OnSelect() {
    UIMessage m;
    m.messageID = UIMessageDefine::SelectCharacter;
    m.param1 = characterNo;
    m.param2 = isUnlock ? 1 : 0;
    m.param3 = isInven ? 1 : 0;
    // The popup compares this one with 1, so the flag is sent as exactly 1 or 0.
    m.param4 = selectable ? 1 : 0;
    if (UIMessageProcess* bus = UIMessageProcess::instance()) bus->ProcessMessage(m);
}

}  // namespace game
