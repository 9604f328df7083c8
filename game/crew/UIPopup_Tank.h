#pragma once
// The tank and crew screen: the tank's values with the soldiers' share, its picture for the
// tank level, the drone, the slots with their soldiers, and the owned soldiers not in a
// slot. The second slot is unlocked by watching a video.
#include "engine/scene/Reflect.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "game/data/GameEnums.h"
#include "game/ui/SingleInstancePopup.h"

#include <string>
#include <vector>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct PlayerInfo;
class UIListItem_Soldier;

// One slot of the screen: where its soldier's item goes and the flash played when a soldier
// has just been put in.
struct SoldierSlotInfo {
    SoldierSlotType slotType = SoldierSlotType::None;
    engine::Ref<engine::Transform> slot;
    engine::Ref<engine::GameObject> equipEffect;
    static void Reflect(engine::Fields<SoldierSlotInfo>& f);
};

// The values the screen prints, worked out apart from the widgets.
struct TankStatTexts {
    std::string hpCurrent, hpAdd, damageCurrent, damageAdd, recoveryCurrent, recoveryAdd, speedCurrent, speedAdd,
        cargoCurrent, cargoAdd, droneCurrent;
};

class UIPopup_Tank : public SingleInstancePopup<UIPopup_Tank> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_Tank";
    static constexpr const char* kObjectName = "UIPopup_Tank";
    static constexpr PopupLayer kLayer = PopupLayer::Popup;

    engine::Ref<engine::ui::Text> text_Name;
    engine::Ref<engine::ui::Image> icon_Tank;
    engine::Ref<engine::GameObject> icon_Drone;
    engine::Ref<engine::ui::Text> text_HpCurrent, text_HpAdd, text_DamageCurrent, text_DamageAdd, text_RecoveryCurrent,
        text_RecoveryAdd, text_SpeedCurrent, text_SpeedAdd, text_CargoCurrent, text_CargoAdd, text_DroneCurrent,
        text_DroneAdd;
    engine::Ref<engine::ui::Text> text_BadgeCount;
    std::vector<engine::Ref<engine::GameObject>> selectSlots;
    engine::Ref<engine::GameObject> lockSlot;
    std::vector<SoldierSlotInfo> slots;
    engine::Ref<engine::Transform> content;
    engine::TemplateRef listItem_Soldier;
    engine::Ref<engine::GameObject> btn_Upgrade, btn_Slot2Open, btn_Close;
    std::vector<engine::Ref<UIListItem_Soldier>> uIListItem_SoldierList;
    std::vector<engine::Ref<UIListItem_Soldier>> slotItems;

    static void Reflect(engine::Fields<UIPopup_Tank>& f);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Initialize();
    void SetSlotInfo();
    // Opens the screen, or fills it afresh when it is already up (the soldier screens
    // come back to it after changing the crew).
    static void ShowOrRefresh();

    void Upgrade_OnClick();
    void SlotOpenAds_OnClick();
    void Close_OnClick();

    // The stat texts for the factory values `info` plus the stage's soldier bonuses.
    static TankStatTexts StatTexts(const PlayerInfo* info);

private:
    bool started_ = false;
    void SetTankInfo();
    void SetEquipSoldiers();
    void SetSoldierList();
    engine::Routine SlotOpened();
};

}  // namespace game
