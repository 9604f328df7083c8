#pragma once
// One owned soldier in a list (the tank screen's list and slots, the upgrade screen's list,
// material slots and preview): type, grade, portrait and level, with a check mark while it
// is picked as upgrade material and a grey cover while it cannot be picked.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "engine/time/Routine.h"
#include "game/save/SoldierSaveData.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct SoldierTableData;

class UIListItem_Soldier : public engine::Component {
public:
    engine::Ref<engine::ui::Image> icon_SoldierType;
    engine::Ref<engine::ui::Image> icon_Grade;
    engine::Ref<engine::ui::Image> icon_Soldier;
    engine::Ref<engine::ui::Text> text_Level;
    engine::Ref<engine::GameObject> check;
    engine::Ref<engine::GameObject> disable;
    engine::Ref<engine::GameObject> tutorialArrow;
    engine::Ref<engine::GameObject> btn_Item;  // the press area (the item's own button when unset)
    engine::Ref<engine::GameObject> btn_Check;
    // A copy of the owned record: the save's list moves when soldiers come and go.
    SoldierData soldierData;
    bool hasSoldier = false;
    const SoldierTableData* soldierTableData = nullptr;  // table rows live for the run
    bool isSlotItem = false;
    bool isNextSlotItem = false;
    bool isListItemClick = false;
    bool isListItemCheckClick = false;

    static void Reflect(engine::Fields<UIListItem_Soldier>& f);

    void Awake() override;
    void InitInfo(const SoldierData& data, int index, bool slotItem);
    void InitInfo(const SoldierTableData& tableData);
    void Refresh(const SoldierData* compareData);
    void UnCheck(int dataId);
    bool IsChecked() const;
    bool IsDisabled() const;

    void OnClick();
    void Check_OnClick();

private:
    void ShowRow(const SoldierTableData& row, int level);
    engine::Routine Swap(int outDataId, int inDataId);
};

}  // namespace game
