#pragma once
// Shows the soldier a grade upgrade made beside the one it came from: portrait, level and
// both abilities before and after. A new soldier made from equipped material takes its slot.
#include "engine/scene/Reflect.h"
#include "game/save/SoldierSaveData.h"
#include "game/ui/SingleInstancePopup.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct SoldierTableData;

class UIPopup_SoldierUpgradeResult : public SingleInstancePopup<UIPopup_SoldierUpgradeResult> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_SoldierUpgradeResult";
    static constexpr const char* kObjectName = "UIPopup_SoldierUpgradeResult";
    static constexpr PopupLayer kLayer = PopupLayer::UpperPopup;

    engine::Ref<engine::ui::Text> text_Name, text_Level;
    engine::Ref<engine::ui::Image> icon_Soldier, icon_SoldierType, icon_SoldierGradeBg;
    engine::Ref<engine::ui::Image> icon_AbilityTypeA, icon_AbilityTypeB;
    engine::Ref<engine::ui::Text> text_AbilityTypeA, text_AbilityTypeA_Prev, text_AbilityTypeA_Next;
    engine::Ref<engine::ui::Text> text_AbilityTypeB, text_AbilityTypeB_Prev, text_AbilityTypeB_Next;
    engine::Ref<engine::GameObject> abilityTypeA, abilityTypeB, btn_Ok;
    SoldierData prevSoldierData, nextSoldierData;
    const SoldierTableData* prevSoldierTableData = nullptr;
    const SoldierTableData* nextSoldierTableData = nullptr;

    static void Reflect(engine::Fields<UIPopup_SoldierUpgradeResult>& f);

    using SingleInstancePopup::SetActive;
    static void SetActive(bool bActive, const SoldierData& prev, const SoldierData& next);

    void Awake() override;
    void Start() override;
    void Ok_OnClick();
};

}  // namespace game
