/*
 * Runs a soldier card, which shows either an owned soldier or a preview built from a table row
 * alone. The two InitInfo overloads choose the kind and set the flags that the click handlers
 * later branch on. While the upgrade popup is active, clicks go to its slots, and its answers come
 * back through callbacks that update the card's marks. Otherwise a click opens the soldier's info,
 * or swaps the soldier with one waiting to be equipped.
 */
#include "game/crew/UIListItem_Soldier.h"

#include "engine/scene/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CommonFunc.h"
#include "game/core/ResourcesManager.h"
#include "game/crew/CrewScreen.h"
#include "game/crew/UIPopup_SoldierUpgrade.h"
#include "game/crew/UIPopup_SoliderInfo.h"
#include "game/crew/UIPopup_Tank.h"
#include "game/data/TableDataManager.h"
#include "game/play/GamePlayManager.h"
#include "game/save/UserDataManager.h"
#include "game/ui/ButtonWire.h"

#include <fmt/format.h>

namespace game {

using CrewScreen::Show;

void UIListItem_Soldier::Reflect(engine::Fields<UIListItem_Soldier>& f) {
    f("icon_SoldierType", &UIListItem_Soldier::icon_SoldierType)("icon_Grade", &UIListItem_Soldier::icon_Grade)(
        "icon_Soldier", &UIListItem_Soldier::icon_Soldier)("text_Level", &UIListItem_Soldier::text_Level)(
        "check", &UIListItem_Soldier::check)("disable", &UIListItem_Soldier::disable)(
        "tutorialArrow", &UIListItem_Soldier::tutorialArrow)("btn_Item", &UIListItem_Soldier::btn_Item)(
        "btn_Check", &UIListItem_Soldier::btn_Check);
}

void UIListItem_Soldier::Awake() {
    // A template that names no item button makes the whole card clickable.
    WireButton(this, btn_Item ? btn_Item.Get() : gameObject(), &UIListItem_Soldier::OnClick);
    WireButton(this, btn_Check.Get(), &UIListItem_Soldier::Check_OnClick);
}

void UIListItem_Soldier::ShowRow(const SoldierTableData& row, int level) {
    // Without a resources manager the icons keep what they had, and the level is still written.
    const ResourcesManager* res = ResourcesManager::IsInstance() ? ResourcesManager::instance() : nullptr;
    if (res) {
        CrewScreen::SetSprite(icon_SoldierType, res->GetSoldierTypeIcon(row.SoldierType));
        CrewScreen::SetSprite(icon_Soldier, res->GetSoldierIconSmall(row.SoldierType));
        CrewScreen::SetSprite(icon_Grade, res->GetSoldierGradeBgcon(row.SoldierGrade));
    }
    CrewScreen::SetText(text_Level, fmt::format("Lv.{}", level));
}

void UIListItem_Soldier::InitInfo(const SoldierData& data, int index, bool slotItem) {
    // The card keeps its own copy, so later changes to the save show only after another InitInfo.
    soldierData = data;
    hasSoldier = true;
    isSlotItem = slotItem;
    isNextSlotItem = false;
    Show(disable, false);
    Show(check, false);
    Show(tutorialArrow, false);
    soldierTableData = CrewScreen::SoldierRow(data.id, data.level, data.soldierGrade);
    // With no table row the card keeps its old icons and level, but it still counts as holding a
    // soldier and takes clicks.
    if (!soldierTableData) return;
    ShowRow(*soldierTableData, data.level);
    const GamePlayManager* gpm = GamePlayManager::IsInstance() ? GamePlayManager::instance() : nullptr;
    // Only the first card of a list gets the tutorial arrow and focus, and only during the equip
    // step.
    if (index == 0 && gpm && gpm->CurrentTutorialType() == TutorialType::SoldierEquip) {
        Show(tutorialArrow, true);
        CommonFunc::ActiveFocusUI(gameObject(), true);
    }
}

void UIListItem_Soldier::InitInfo(const SoldierTableData& tableData) {
    hasSoldier = false;
    isNextSlotItem = true;
    // Only the address is kept, so the row must outlive its use by the card.
    soldierTableData = &tableData;
    Show(disable, false);
    Show(check, false);
    Show(tutorialArrow, false);
    ShowRow(tableData, tableData.Level);
}

// Dims the cards that do not match the soldier being compared; null means no comparison and clears
// both marks. With a soldier given, the check mark is left as it is.
void UIListItem_Soldier::Refresh(const SoldierData* compareData) {
    if (!compareData) {
        Show(disable, false);
        Show(check, false);
        return;
    }
    // A preview card has no soldier of its own, so it never matches and is dimmed.
    const bool same = hasSoldier && TableDataManager::instance()->IsEqualSoldierGrade(&soldierData, compareData);
    Show(disable, !same);
}

void UIListItem_Soldier::UnCheck(int dataId) {
    // May be called on every card of a list: only the one holding this soldier reacts.
    if (!hasSoldier || soldierData.dataId != dataId) return;
    Show(disable, false);
    Show(check, false);
}

bool UIListItem_Soldier::IsChecked() const { return check && check.Get()->activeSelf(); }
bool UIListItem_Soldier::IsDisabled() const { return disable && disable.Get()->activeSelf(); }

void UIListItem_Soldier::OnClick() {
    // Preview cards ignore clicks.
    if (isNextSlotItem || !hasSoldier) return;
    // A card sitting in an upgrade slot only takes its soldier out again, and does nothing once
    // that popup is closed.
    if (isSlotItem) {
        if (UIPopup_SoldierUpgrade* up = UIPopup_SoldierUpgrade::GetActive() ? UIPopup_SoldierUpgrade::GetInst() : nullptr)
            up->RemoveSlot(soldierData, true, nullptr);
        return;
    }
    UIPopup_SoldierUpgrade* up = UIPopup_SoldierUpgrade::GetActive() ? UIPopup_SoldierUpgrade::GetInst() : nullptr;
    if (!up) {
        UserDataManager* ud = UserDataManager::instance();
        const SoldierSlotType at = soldierData.slotType;
        const bool inTankSlot = soldierData.equip && (at == SoldierSlotType::Slot_1 || at == SoldierSlotType::Slot_2);
        // The swap needs a waiting soldier that is still owned and a click on a card whose soldier
        // sits in one of the two tank slots; in other cases the click falls through to the info
        // popup.
        if (ud->equipWaitSoldierId != 0 && ud->IsSoldierData(ud->equipWaitSoldierId) && inTankSlot) {
            StartCoroutine(Swap(soldierData.dataId, ud->equipWaitSoldierId));
            return;
        }
        if (UIPopup_Tank::GetActive()) UIPopup_Tank::SetActive(false);
        UIPopup_SoliderInfo::SetActive(true, soldierData.dataId);
        return;
    }
    // Further clicks are ignored until AddSlot answers, so one soldier is not offered twice while
    // the first request is pending.
    if (isListItemClick) return;
    isListItemClick = true;
    // The callback holds a handle instead of `this`, because the card may be destroyed before the
    // answer comes.
    up->AddSlot(soldierData, [self = engine::Ref<UIListItem_Soldier>(this)](bool added) {
        UIListItem_Soldier* item = self.Get();
        if (!item) return;
        item->isListItemClick = false;
        Show(item->disable, false);
        Show(item->check, added);
    });
}

void UIListItem_Soldier::Check_OnClick() {
    UIPopup_SoldierUpgrade* up = UIPopup_SoldierUpgrade::GetActive() ? UIPopup_SoldierUpgrade::GetInst() : nullptr;
    if (!up || isListItemCheckClick || !hasSoldier) return;
    isListItemCheckClick = true;
    // The answer says whether the check mark stays, so a refused removal leaves the card checked.
    up->RemoveSlot(soldierData, false, [self = engine::Ref<UIListItem_Soldier>(this)](bool stays) {
        UIListItem_Soldier* item = self.Get();
        if (!item) return;
        item->isListItemCheckClick = false;
        Show(item->disable, false);
        Show(item->check, stays);
    });
}

// Puts the waiting soldier in place of the clicked one over about 0.1 s of game time. Both ids are
// passed by value, so they remain valid across the waits.
engine::Routine UIListItem_Soldier::Swap(int outDataId, int inDataId) {
    UserDataManager* ud = UserDataManager::instance();
    ud->UnEquipSoldier(outDataId);
    co_await engine::WaitGameTime{0.05f};
    ud->EquipSoldier(inDataId);
    // Clearing the waiting id ends the swap mode, so the next click on a tank slot card opens the
    // info popup again.
    ud->equipWaitSoldierId = 0;
    co_await engine::WaitGameTime{0.05f};
    CrewScreen::RecomputeCrewStats();
    // The popup may have been closed during the waits, so it is looked up again here. It is
    // rebuilt last, after the new crew's stats are in place.
    if (UIPopup_Tank::GetActive()) UIPopup_Tank::GetInst()->Initialize();
}

}  // namespace game
