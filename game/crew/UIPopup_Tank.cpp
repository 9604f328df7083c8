/*
 * Draws the crew screen from the save data and handles its buttons. Initialize is the full redraw:
 * slot marks, stat texts, soldiers in slots, then the soldiers left over. Start runs it the first
 * time, and ShowOrRefresh runs it again on a screen already up. Two values in UserDataManager
 * steer it: a non-zero equipWaitSoldierId turns the select marks on, and equipSlotType asks for
 * one flash and is reset once that is played.
 */
#include "game/crew/UIPopup_Tank.h"

#include "engine/scene/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ResourcesManager.h"
#include "game/crew/CrewScreen.h"
#include "game/crew/UIListItem_Soldier.h"
#include "game/crew/UIPopup_SoldierUpgrade.h"
#include "game/data/TableDataManager.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/play/PlayerDrone.h"
#include "game/play/PlayerInfo.h"
#include "game/save/UserDataManager.h"
#include "game/services/AdsManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/ButtonWire.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"

#include <fmt/format.h>

namespace game {

using CrewScreen::SetText;
using CrewScreen::Show;

void SoldierSlotInfo::Reflect(engine::Fields<SoldierSlotInfo>& f) {
    f("slotType", &SoldierSlotInfo::slotType)("slot", &SoldierSlotInfo::slot)("equipEffect", &SoldierSlotInfo::equipEffect);
}

// The members left out, started_, slotItems and uIListItem_SoldierList, are run-time state that
// the code below fills.
void UIPopup_Tank::Reflect(engine::Fields<UIPopup_Tank>& f) {
    using P = UIPopup_Tank;
    f("text_Name", &P::text_Name)("icon_Tank", &P::icon_Tank)("icon_Drone", &P::icon_Drone)(
        "text_HpCurrent", &P::text_HpCurrent)("text_HpAdd", &P::text_HpAdd)("text_DamageCurrent", &P::text_DamageCurrent)(
        "text_DamageAdd", &P::text_DamageAdd)("text_RecoveryCurrent", &P::text_RecoveryCurrent)(
        "text_RecoveryAdd", &P::text_RecoveryAdd)("text_SpeedCurrent", &P::text_SpeedCurrent)(
        "text_SpeedAdd", &P::text_SpeedAdd)("text_CargoCurrent", &P::text_CargoCurrent)("text_CargoAdd", &P::text_CargoAdd)(
        "text_DroneCurrent", &P::text_DroneCurrent)("text_DroneAdd", &P::text_DroneAdd)(
        "text_BadgeCount", &P::text_BadgeCount)("selectSlots", &P::selectSlots)("lockSlot", &P::lockSlot)(
        "slots", &P::slots)("content", &P::content)("listItem_Soldier", &P::listItem_Soldier)(
        "btn_Upgrade", &P::btn_Upgrade)("btn_Slot2Open", &P::btn_Slot2Open)("btn_Close", &P::btn_Close);
}

void UIPopup_Tank::Awake() {
    WireButton(this, btn_Upgrade.Get(), &UIPopup_Tank::Upgrade_OnClick);
    WireButton(this, btn_Slot2Open.Get(), &UIPopup_Tank::SlotOpenAds_OnClick);
    WireButton(this, btn_Close.Get(), &UIPopup_Tank::Close_OnClick);
}

// OnDisable takes this mark back under the same kObjectName and in mirrored order, with the base
// call last.
void UIPopup_Tank::OnEnable() {
    SingleInstancePopup::OnEnable();
    StageManager::SetScreenOpen(kObjectName, true);
}

void UIPopup_Tank::OnDisable() {
    StageManager::SetScreenOpen(kObjectName, false);
    SingleInstancePopup::OnDisable();
}

void UIPopup_Tank::Start() {
    started_ = true;
    Initialize();
}

// Fills the screen directly only when its Start has already run. Before that Start will do the
// first fill itself, so activating the popup is enough.
void UIPopup_Tank::ShowOrRefresh() {
    UIPopup_Tank* live = GetActive() ? GetInst() : nullptr;
    if (live && live->started_) {
        live->Initialize();
        return;
    }
    SetActive(true);
}

// The flashes are switched off first because SetEquipSoldiers may switch one on; hiding them after
// it would cancel the flash just started.
void UIPopup_Tank::Initialize() {
    for (SoldierSlotInfo& s : slots) Show(s.equipEffect, false);
    SetText(text_BadgeCount, std::to_string(UserDataManager::instance()->Badge()));
    SetSlotInfo();
    SetTankInfo();
    SetEquipSoldiers();
    SetSoldierList();
}

// SlotOpened also calls this on its own, which takes the lock away without rebuilding the soldier
// items.
void UIPopup_Tank::SetSlotInfo() {
    const UserDataManager* ud = UserDataManager::instance();
    const bool waiting = ud->equipWaitSoldierId != 0;
    for (auto& s : selectSlots) Show(s, waiting);
    Show(lockSlot, !ud->IsOpenSlot(SoldierSlotType::Slot_2));
}

// The current texts hold factory value plus bonus, the add texts the bonus alone: maxHp 100 with a
// bonus of 20 prints 120 and, beside it, 20 with a plus sign. A bonus of zero or less leaves the
// add text empty, though it still counts in the total. With a null info the factory values are
// zero, so the totals are just the bonuses.
TankStatTexts UIPopup_Tank::StatTexts(const PlayerInfo* info) {
    using A = SoldierAbilityType;
    const AbilityInfo base = info ? info->abilityInfo : AbilityInfo{};
    auto add = [](float bonus) { return bonus > 0 ? "+" + CrewScreen::Number(bonus) : std::string(); };
    const float hp = CrewScreen::SoldierBonus(A::Hp), dmg = CrewScreen::SoldierBonus(A::Attack),
                rec = CrewScreen::SoldierBonus(A::Recovery), spd = CrewScreen::SoldierBonus(A::Speed),
                cargo = CrewScreen::SoldierBonus(A::Cargo);
    TankStatTexts t;
    t.hpCurrent = CrewScreen::Number(hp + base.maxHp);
    t.damageCurrent = CrewScreen::Number(dmg + base.damage);
    t.recoveryCurrent = CrewScreen::Number(rec + base.hpRecovery);
    t.speedCurrent = CrewScreen::Number(spd + base.speed);
    t.cargoCurrent = CrewScreen::Number(cargo + static_cast<float>(base.cargo));
    t.hpAdd = add(hp);
    t.damageAdd = add(dmg);
    t.recoveryAdd = add(rec);
    t.speedAdd = add(spd);
    t.cargoAdd = add(cargo);
    // The drone's attack is its crew's.
    const SoldierTableData* sub = PlayerDrone::Crew();
    t.droneCurrent = sub ? CrewScreen::Number(PlayerDrone::DamageOf(*sub)) : "0";
    return t;
}

void UIPopup_Tank::SetTankInfo() {
    if (engine::ui::Text* t = text_Name.Get()) t->gameObject()->SetActive(false);
    const Stage* stage = CrewScreen::CurrentStage();
    const Player* player = stage ? stage->GetPlayer() : nullptr;
    const TankStatTexts t = StatTexts(player ? player->playerInfo.get() : nullptr);
    SetText(text_HpCurrent, t.hpCurrent);
    SetText(text_HpAdd, t.hpAdd);
    SetText(text_DamageCurrent, t.damageCurrent);
    SetText(text_DamageAdd, t.damageAdd);
    SetText(text_RecoveryCurrent, t.recoveryCurrent);
    SetText(text_RecoveryAdd, t.recoveryAdd);
    SetText(text_SpeedCurrent, t.speedCurrent);
    SetText(text_SpeedAdd, t.speedAdd);
    SetText(text_CargoCurrent, t.cargoCurrent);
    SetText(text_CargoAdd, t.cargoAdd);
    SetText(text_DroneCurrent, t.droneCurrent);
    // TankStatTexts has no added value for the drone, so this text stays hidden.
    if (engine::ui::Text* d = text_DroneAdd.Get()) d->gameObject()->SetActive(false);

    const ResourcesManager* res = ResourcesManager::IsInstance() ? ResourcesManager::instance() : nullptr;
    // Without a ResourcesManager the result is an empty TankRes, and an empty picture name keeps
    // the sprite that is already shown.
    const TankRes tank = res ? res->GetTankRes(TableDataManager::instance()->GetTankLastLevel()) : TankRes{};
    if (!tank.imageTank.empty()) CrewScreen::SetSprite(icon_Tank, tank.imageTank);
    Show(icon_Drone, UserDataManager::instance()->IsEquipSoldierType(SoldierType::SubSoldier));
}

// Rebuilds the items from nothing on each call, so the old ones are destroyed first. A slot is
// passed over when it is closed, empty, holds an id with no owned soldier, or has no matching
// place on the screen.
void UIPopup_Tank::SetEquipSoldiers() {
    for (auto& r : slotItems) CrewScreen::DestroySoldierItem(r);
    slotItems.clear();
    UserDataManager* ud = UserDataManager::instance();
    for (const SoldierSlotData& slot : ud->soldierSlotData.SoldierSlotDatas) {
        if (!slot.open || slot.equipId == 0) continue;
        const SoldierData* soldier = ud->GetSoldierData(slot.equipId);
        if (!soldier) continue;
        SoldierSlotInfo* info = nullptr;
        for (SoldierSlotInfo& s : slots)
            if (s.slotType == slot.slotType && s.slot) info = &s;
        if (!info) continue;
        // The pending flash is played at the first slot that gets this far, even if equipSlotType
        // names another one. Resetting it to None keeps later slots and later redraws from
        // flashing again.
        if (ud->equipSlotType != SoldierSlotType::None) {
            for (SoldierSlotInfo& s : slots)
                if (s.slotType == ud->equipSlotType) {
                    // Off and then on, so that the effect is enabled anew even if it was still
                    // active.
                    Show(s.equipEffect, false);
                    Show(s.equipEffect, true);
                }
            ud->equipSlotType = SoldierSlotType::None;
        }
        if (UIListItem_Soldier* item = CrewScreen::MakeSoldierItem(listItem_Soldier, info->slot.Get(), "UIListItem_Soldier")) {
            item->InitInfo(*soldier, 0, false);
            slotItems.emplace_back(item);
        }
    }
}

void UIPopup_Tank::SetSoldierList() {
    // Removes every child of content, not only the items listed in uIListItem_SoldierList. The
    // loop runs over a copy of the child list, so removals cannot disturb it.
    if (engine::Transform* parent = content.Get())
        for (engine::Transform* child : std::vector<engine::Transform*>(parent->children())) {
            child->gameObject()->SetActive(false);
            engine::Destroy(child->gameObject());
        }
    uIListItem_SoldierList.clear();
    const auto& owned = UserDataManager::instance()->soldierData.SoldierDatas;
    int shown = 0;
    for (size_t i = 0; i < owned.size(); ++i) {
        if (owned[i].equip) continue;
        UIListItem_Soldier* item =
            CrewScreen::MakeSoldierItem(listItem_Soldier, content.Get(), "UIListItem_Soldier_" + std::to_string(shown++));
        if (!item) break;
        // The index is the soldier's place in the save's list, not its row on the screen. If
        // soldier 0 is in a slot and soldier 1 is not, the first row is named UIListItem_Soldier_0
        // but gets index 1.
        item->InitInfo(owned[i], static_cast<int>(i), false);
        uIListItem_SoldierList.emplace_back(item);
    }
}

void UIPopup_Tank::Upgrade_OnClick() {
    UserDataManager::instance()->equipWaitSoldierId = 0;
    UIPopup_SoldierUpgrade::SetActive(true);
}

void UIPopup_Tank::SlotOpenAds_OnClick() {
    AdsManager* ads = AdsManager::instance();
    if (!ads) return;
    // The callback may come after the popup is gone, so it holds a Ref and checks it. The slot is
    // opened in the save either way; only the redraw depends on the popup. Any result other than 1
    // opens nothing.
    ads->ShowReward(AdsType::RV_Slot_2_Open, [self = engine::Ref<UIPopup_Tank>(this)](int result) {
        if (result != 1) return;
        engine::Log::Info("SlotOpenAds_OnClick ShowReward result !! ");
        UserDataManager::instance()->OpenSlot(SoldierSlotType::Slot_2);
        if (UIPopup_Tank* p = self.Get()) p->StartCoroutine(p->SlotOpened());
    });
}

engine::Routine UIPopup_Tank::SlotOpened() {
    co_await engine::WaitGameTime{0.1f};
    SetSlotInfo();
}

// Drops a pending equip choice so the select marks are not lit at the next opening.
// SetActive(false) comes last, so the other calls run while StageManager still has this screen
// marked as open.
void UIPopup_Tank::Close_OnClick() {
    UserDataManager::instance()->equipWaitSoldierId = 0;
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    if (UIGlobal* bar = ui ? ui->GetGlobalUI() : nullptr) bar->gameObject()->SetActive(true);
    if (UIPlay* play = UIPlay::instance()) play->SetOnOffTargetIndicator();
    if (GamePlayManager::IsInstance()) GamePlayManager::instance()->DamageOff(false);
    SetActive(false);
}

}  // namespace game
