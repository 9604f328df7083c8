#pragma once
// The collection of stage items: one row per stage, rows with a reward to get first, then
// unlocked, locked and cleared rows. A tap on an item announces it on the message bus; the
// popup keeps the chosen item, its stage and its row.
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

class UI_ItemStageStuff;

class UIPopup_StuffInventory : public UIPopup {
public:
    engine::Ref<engine::GameObject> itemListPart, itemBase, stuffItem;
    engine::Ref<engine::ui::Text> text_selectName;
    engine::Ref<engine::GameObject> selectItemPos, locked, unlock, button_Get;
    engine::Ref<engine::ui::Text> text_Price;
    std::vector<engine::Ref<UI_ItemStageStuff>> itemList;
    int currentSelectStuffNo = 0, currentSelectActNo = 0, currentSelectStageNo = 0;
    engine::Ref<UI_ItemStageStuff> selectItem;
    engine::Ref<engine::GameObject> create3DInstance;
    // Scene wiring: the close button.
    engine::Ref<engine::GameObject> btn_Close;

    static void Reflect(engine::Fields<UIPopup_StuffInventory>& f);

    void Awake() override;
    void OnDisable() override;

    void Open();
    void OnMessage(UIMessage message);
    void OnSelectItem();
    void InitList() {}
    void ClosePopup() override {}
    void OnGet() {}
    void Create3DObject(int) {}
    void Close_OnClick();

    // The rows in showing order: reward ready, then unlocked, locked, cleared; a row in none
    // of these states is left out. Rows of one state keep their order.
    static std::vector<engine::Ref<UI_ItemStageStuff>> Ordered(const std::vector<engine::Ref<UI_ItemStageStuff>>& rows);
};

}  // namespace game
