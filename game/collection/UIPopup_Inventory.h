#pragma once
// The character wardrobe: two tabs (characters and ropes), the list of each, and the
// chosen character's name, picture and price. The list items announce a tap on the message
// bus; the popup keeps the chosen number and moves the selection frame.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/core/UIMessageProcess.h"
#include "game/ui/UIPopup.h"

#include <vector>

namespace engine::ui {
class Text;
}

namespace game {

class UI_ItemInventoryCharacter;
class UI_ItemInventoryRope;

class UIPopup_Inventory : public UIPopup {
public:
    engine::Ref<engine::GameObject> characterListPart, characterItemBase, characterItem;
    engine::Ref<engine::GameObject> ropeListPart, ropeItemBase, ropeItem;
    // [0] the selected face, [1] the unselected face.
    std::vector<engine::Ref<engine::GameObject>> characterTab, ropeTab;
    engine::Ref<engine::ui::Text> text_selectName;
    engine::Ref<engine::GameObject> selectItemPos, locked, unlock, button_Buy;
    engine::Ref<engine::ui::Text> text_Price;
    std::vector<engine::Ref<UI_ItemInventoryCharacter>> characterList;
    std::vector<engine::Ref<UI_ItemInventoryRope>> ropeList;
    int currentSelectTab = -1;  // -1 none, 0 characters, 1 ropes
    int currentSelectCharacterNo = 0;
    engine::Ref<UI_ItemInventoryCharacter> currentSelectCharacterUI;
    engine::Ref<engine::GameObject> create3DInstance;
    // Scene wiring: the tab buttons and the close button.
    engine::Ref<engine::GameObject> btn_CharacterTab, btn_RopeTab, btn_Close;

    static void Reflect(engine::Fields<UIPopup_Inventory>& f);

    void Awake() override;
    void OnDisable() override;

    void Open() { OnSelectCharacter(); }
    void OnSelectCharacter();
    void OnSelectRope();
    void OnMessage(UIMessage message);
    void InitList() {}
    void SelectCharacter(int, bool, bool) {}
    void OnBuy() {}
    void ClosePopup() override {}
    void Close_OnClick();

private:
    void ShowTabs(bool characters);
    void RefreshCharacters();
    // Frames the item of that number and keeps it as the chosen one (none when absent).
    void MarkSelected(int no);
};

}  // namespace game
