/*
 * Runs a two-tab list whose choice travels over the message bus. Awake subscribes OnMessage and
 * wires the buttons; a tapped character broadcasts its number, and OnMessage stores it, takes the
 * frame off the old item and puts it on the new one. currentSelectCharacterNo is the lasting
 * choice, while currentSelectCharacterUI is just the item now framed and is looked up again from
 * the number. Refreshing a character hides its frame, so marking has to follow refreshing.
 */
#include "game/collection/UIPopup_Inventory.h"

#include "engine/ui/Text.h"
#include "game/collection/CollectionScreens.h"
#include "game/collection/UI_ItemInventoryCharacter.h"
#include "game/collection/UI_ItemInventoryRope.h"
#include "game/ui/ButtonWire.h"

namespace game {

void UIPopup_Inventory::Reflect(engine::Fields<UIPopup_Inventory>& f) {
    using C = UIPopup_Inventory;
    f("characterListPart", &C::characterListPart)("characterItemBase", &C::characterItemBase)(
        "characterItem", &C::characterItem)("ropeListPart", &C::ropeListPart)("ropeItemBase", &C::ropeItemBase)(
        "ropeItem", &C::ropeItem)("characterTab", &C::characterTab)("ropeTab", &C::ropeTab)(
        "text_selectName", &C::text_selectName)("selectItemPos", &C::selectItemPos)("locked", &C::locked)(
        "unlock", &C::unlock)("button_Buy", &C::button_Buy)("text_Price", &C::text_Price)(
        "characterList", &C::characterList)("ropeList", &C::ropeList)(
        "currentSelectCharacterNo", &C::currentSelectCharacterNo)("btn_CharacterTab", &C::btn_CharacterTab)(
        "btn_RopeTab", &C::btn_RopeTab)("btn_Close", &C::btn_Close);
}

void UIPopup_Inventory::Awake() {
    if (UIMessageProcess* bus = UIMessageProcess::instance()) bus->AddListener({this, &UIPopup_Inventory::OnMessage});
    WireButton(this, btn_CharacterTab.Get(), &UIPopup_Inventory::OnSelectCharacter);
    WireButton(this, btn_RopeTab.Get(), &UIPopup_Inventory::OnSelectRope);
    WireButton(this, btn_Close.Get(), &UIPopup_Inventory::Close_OnClick);
}

// Goes back to no tab, so that the next Open gets past the early return in OnSelectCharacter and
// refreshes the list. The chosen number is kept, so the same character is framed again.
void UIPopup_Inventory::OnDisable() {
    DestroyModel(create3DInstance);
    currentSelectCharacterUI.Reset();
    currentSelectTab = -1;
}

// With characters true, characterTab[0] and ropeTab[1] appear while characterTab[1] and ropeTab[0]
// go. A tab with fewer than two faces is skipped at the missing index.
void UIPopup_Inventory::ShowTabs(bool characters) {
    auto face = [](const std::vector<engine::Ref<engine::GameObject>>& tab, size_t i, bool on) {
        if (i < tab.size()) ShowFace(tab[i], on);
    };
    face(characterTab, 0, characters);
    face(characterTab, 1, !characters);
    face(ropeTab, 0, !characters);
    face(ropeTab, 1, characters);
    ShowFace(characterListPart, characters);
    ShowFace(ropeListPart, !characters);
}

void UIPopup_Inventory::OnSelectCharacter() {
    if (currentSelectTab == 0) return;
    currentSelectTab = 0;
    ShowTabs(true);
    RefreshCharacters();
    MarkSelected(currentSelectCharacterNo);
}

void UIPopup_Inventory::OnSelectRope() {
    if (currentSelectTab == 1) return;
    currentSelectTab = 1;
    ShowTabs(false);
    for (const auto& item : ropeList)
        if (UI_ItemInventoryRope* r = item.Get()) r->RefreshInfo();
}

void UIPopup_Inventory::OnMessage(UIMessage message) {
    if (message.messageID != UIMessageDefine::SelectCharacter) return;
    const int no = message.param1;
    if (no == currentSelectCharacterNo) return;
    if (message.param4 == 1) {
        currentSelectCharacterNo = no;
        RefreshCharacters();
    }
    currentSelectCharacterNo = no;
    // The old frame goes first, because MarkSelected overwrites the reference to that item.
    if (UI_ItemInventoryCharacter* previous = currentSelectCharacterUI.Get()) previous->Select(false);
    MarkSelected(no);
}

void UIPopup_Inventory::RefreshCharacters() {
    for (const auto& item : characterList)
        if (UI_ItemInventoryCharacter* c = item.Get()) c->RefreshInfo();
}

// The first item with the number wins, and empty entries are passed over. Resetting before the
// search keeps a number not in the list from leaving the previous item behind.
void UIPopup_Inventory::MarkSelected(int no) {
    currentSelectCharacterUI.Reset();
    for (const auto& item : characterList) {
        UI_ItemInventoryCharacter* c = item.Get();
        if (c && c->GetCharacterNo() == no) {
            c->Select(true);
            currentSelectCharacterUI.Reset(c);
            return;
        }
    }
}

// The scene's close button: the popup's own close does nothing, the button puts it away.
void UIPopup_Inventory::Close_OnClick() {
    ClosePopup();
    gameObject()->SetActive(false);
}

}  // namespace game
