#pragma once
// One soldier's page: name, grade, type, level and its two abilities with what the next
// level brings, the badge price of that level, the badge video, and the buttons that put
// the soldier into the tank or take it out.
#include "engine/scene/Reflect.h"
#include "engine/time/Routine.h"
#include "game/save/SoldierSaveData.h"
#include "game/ui/SingleInstancePopup.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct SoldierTableData;
struct SoldierBadgeRvInfo;

class UIPopup_SoliderInfo : public SingleInstancePopup<UIPopup_SoliderInfo> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_SoliderInfo";
    static constexpr const char* kObjectName = "UIPopup_SoliderInfo";
    static constexpr PopupLayer kLayer = PopupLayer::Popup;

    engine::Ref<engine::ui::Text> text_Name, text_Level, text_Grade, text_SoldierType, text_AbilityA, text_AbilityB;
    engine::Ref<engine::ui::Text> text_LevelUp_AddValueA, text_LevelUp_AddValueB, text_BadgeCount, text_LevelUpPrice,
        text_RvBadgeCount;
    engine::Ref<engine::ui::Image> icon_Soldier, icon_SoldierType, icon_AbilityAType, icon_AbilityBType;
    engine::Ref<engine::GameObject> arrow_AddValueA, arrow_AddValueB, abilityB, btn_Equip, btn_UnEquip, btn_Tutorial,
        badgeNotEnough;
    engine::Ref<engine::GameObject> btn_LevelUp, btn_RvBadge, btn_Close;

    int soldierDataId = 0;  // the soldier shown (looked up afresh: the save's list moves)
    const SoldierTableData* soldierTableData = nullptr;
    const SoldierTableData* soldierTableDataNext = nullptr;
    const SoldierBadgeRvInfo* badgeRvInfo = nullptr;
    bool btnOnClick = false;

    static void Reflect(engine::Fields<UIPopup_SoliderInfo>& f);

    using SingleInstancePopup::SetActive;
    // Opens (or refills) the page for the owned soldier `dataId`.
    static void SetActive(bool bActive, int dataId);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Initialize();

    void LevelUp_OnClick();
    void Equip_OnClick();
    void UnEquip_OnClick();
    void RvBadge_OnClick();
    void Close_OnClick();

private:
    bool started_ = false;
    void ShowBadgeNotice();
    engine::Routine BadgeNoticeOff();
    engine::Routine LevelUpSteps(int dataId);
    engine::Routine AfterEquip();
    engine::Routine BadgeReward(int count);
};

}  // namespace game
