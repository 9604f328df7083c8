/*
 * Merges picked soldiers into one of the next grade. Start fills the list from the owned records
 * and sets up empty slots; list items and slot items then call AddSlot and RemoveSlot. Both keep
 * the slot map, the reference soldier and the next-grade row in step, and the upgrade button shows
 * when the slots are full and such a row exists. Upgrade_OnClick charges the price, registers the
 * new soldier and hands the material ids to ConsumeMaterials, which uses them up after a short
 * wait and closes the popup.
 */
#include "game/crew/UIPopup_SoldierUpgrade.h"

#include "engine/scene/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ResourcesManager.h"
#include "game/crew/CrewScreen.h"
#include "game/crew/UIListItem_Soldier.h"
#include "game/crew/UIPopup_Tank.h"
#include "game/data/TableDataManager.h"
#include "game/save/UserDataManager.h"
#include "game/ui/ButtonWire.h"
#include "game/ui/UIGlobal.h"

namespace game {

using CrewScreen::SetText;
using CrewScreen::Show;

void UIPopup_SoldierUpgrade::Reflect(engine::Fields<UIPopup_SoldierUpgrade>& f) {
    using P = UIPopup_SoldierUpgrade;
    f("slots", &P::slots)("slot_Upgrade", &P::slot_Upgrade)("content", &P::content)(
        "listItem_Soldier", &P::listItem_Soldier)("btn_Upgrade", &P::btn_Upgrade)("btn_Close", &P::btn_Close)(
        "text_Price", &P::text_Price)("icon_PriceType", &P::icon_PriceType)("badgeInfo", &P::badgeInfo)(
        "text_BadgeCount", &P::text_BadgeCount)("badgeNotEnough", &P::badgeNotEnough);
}

void UIPopup_SoldierUpgrade::Awake() {
    WireButton(this, btn_Upgrade.Get(), &UIPopup_SoldierUpgrade::Upgrade_OnClick);
    WireButton(this, btn_Close.Get(), &UIPopup_SoldierUpgrade::Close_OnClick);
}

void UIPopup_SoldierUpgrade::Start() {
    Show(btn_Upgrade, false);
    Show(badgeNotEnough, false);
    slotSoldierDatas.clear();
    // Each slot gets its key now, with no soldier in it, because the free-slot search and
    // AllSlotsFilled walk this map and not `slots`. Three slots give keys 0, 1 and 2, all empty.
    for (size_t i = 0; i < slots.size(); ++i) slotSoldierDatas[static_cast<int>(i)] = std::nullopt;
    const auto& owned = UserDataManager::instance()->soldierData.SoldierDatas;
    for (size_t i = 0; i < owned.size(); ++i) {
        UIListItem_Soldier* item =
            CrewScreen::MakeSoldierItem(listItem_Soldier, content.Get(), "UIListItem_Soldier_" + std::to_string(i));
        // Without an item there is nothing to fill, so the list ends here; the items made so far
        // stay usable.
        if (!item) break;
        item->InitInfo(owned[i], static_cast<int>(i), false);
        uIListItem_SoldierList.emplace_back(item);
    }
    RefreshList();
}

// A popup with no slots counts as not filled, otherwise an empty map would pass the loop and offer
// an upgrade with no material.
bool UIPopup_SoldierUpgrade::AllSlotsFilled() const {
    if (slotSoldierDatas.empty()) return false;
    for (const auto& [index, soldier] : slotSoldierDatas)
        if (!soldier) return false;
    return true;
}

// Checks the candidate against the reference first, then looks for a duplicate, then for room; a
// refusal at any of these leaves the slots as they were. The first soldier picked has no reference
// to match and becomes it.
void UIPopup_SoldierUpgrade::AddSlot(const SoldierData& data, const std::function<void(bool)>& callback) {
    auto answer = [&](bool v) {
        if (callback) callback(v);
    };
    if (soldierData && !TableDataManager::instance()->IsEqualSoldierGrade(&*soldierData, &data)) {
        answer(false);
        return;
    }
    for (const auto& [index, soldier] : slotSoldierDatas)
        if (soldier && soldier->dataId == data.dataId) {
            answer(true);  // already picked: the mark stays
            return;
        }
    int free = -1;
    // The map is ordered by index, so the lowest empty slot wins. With slots 0 and 2 taken, the
    // next pick goes to 1.
    for (const auto& [index, soldier] : slotSoldierDatas)
        if (!soldier) {
            free = index;
            break;
        }
    if (free < 0) {
        answer(false);
        return;
    }
    if (!soldierData) soldierData = data;
    engine::Transform* anchor = static_cast<size_t>(free) < slots.size() ? slots[static_cast<size_t>(free)].Get() : nullptr;
    if (UIListItem_Soldier* item = CrewScreen::MakeSoldierItem(listItem_Soldier, anchor, "UIListItem_Soldier")) {
        item->InitInfo(data, 0, true);
        slotItems[free].Reset(item);
    }
    slotSoldierDatas[free] = data;
    // The caller gets its answer before RefreshList runs, since RefreshList reads the items' marks
    // through IsChecked.
    answer(true);
    RefreshList();
    UpdateReference();
    // Must follow RefreshList: that call shows the upgrade button on full slots alone, and this
    // one hides it again when the table has no next grade.
    UpdatePreview();
}

// Empties the slot holding this dataId; AddSlot refuses duplicates, so at most one matches. A
// press in the slot clears the list mark through UnCheck and leaves `callback` unused, while a
// press on the list item is answered through `callback`. If the soldier is in no slot, the list
// item is told to keep its mark.
void UIPopup_SoldierUpgrade::RemoveSlot(const SoldierData& data, bool fromSlot, const std::function<void(bool)>& callback) {
    int at = -1;
    for (const auto& [index, soldier] : slotSoldierDatas)
        if (soldier && soldier->dataId == data.dataId) at = index;
    if (at < 0) {
        if (!fromSlot && callback) callback(true);
        return;
    }
    CrewScreen::DestroySoldierItem(slotItems[at]);
    slotSoldierDatas[at] = std::nullopt;
    if (fromSlot)
        for (auto& r : uIListItem_SoldierList)
            if (UIListItem_Soldier* item = r.Get()) item->UnCheck(data.dataId);
    UpdateReference();
    bool any = false;
    for (const auto& [index, soldier] : slotSoldierDatas) any = any || soldier.has_value();
    if (!any) {
        // UpdateReference leaves the old reference in place when it finds no soldier, so it is
        // dropped here. Otherwise the next pick would still have to match a soldier that is no
        // longer in a slot.
        soldierData.reset();
        for (auto& [index, item] : slotItems) CrewScreen::DestroySoldierItem(item);
    }
    UpdatePreview();
    if (!fromSlot && callback) callback(false);
    RefreshList();
}

// Passes the reference to the list items so that they can show what may be picked, then updates
// the button, badge count and price. The price is written only when the slots are full.
void UIPopup_SoldierUpgrade::RefreshList() {
    const SoldierData* ref = soldierData ? &*soldierData : nullptr;
    for (auto& r : uIListItem_SoldierList) {
        UIListItem_Soldier* item = r.Get();
        if (!item) continue;
        // Refresh(null) also clears the marks; picked soldiers keep theirs.
        const bool picked = item->IsChecked();
        item->Refresh(ref);
        if (!ref && picked) Show(item->check, false);
    }
    const bool full = AllSlotsFilled();
    Show(btn_Upgrade, full);
    SetText(text_BadgeCount, std::to_string(UserDataManager::instance()->Badge()));
    if (!full || !ref) return;
    // The price stands on the row of the reference's present grade, not on the next-grade row;
    // Upgrade_OnClick looks it up the same way.
    if (const SoldierTableData* row = CrewScreen::SoldierRow(ref->id, ref->level, ref->soldierGrade)) {
        SetText(text_Price, std::to_string(row->UpgradePrice));
        if (const ResourcesManager* res = ResourcesManager::IsInstance() ? ResourcesManager::instance() : nullptr)
            CrewScreen::SetSprite(icon_PriceType, res->GetPriceTypeIcon(row->UpgradePriceType));
    }
}

// Makes the highest-level pick the reference. The comparison is strict, so on a tie the lower slot
// wins: levels 3, 5, 5 in slots 0 to 2 choose slot 1 and leave maxLevel at 5.
void UIPopup_SoldierUpgrade::UpdateReference() {
    maxLevel = 0;
    for (const auto& [index, soldier] : slotSoldierDatas)
        if (soldier && soldier->level > maxLevel) {
            soldierData = soldier;
            maxLevel = soldier->level;
        }
}

void UIPopup_SoldierUpgrade::UpdatePreview() {
    if (!soldierData) {
        Show(btn_Upgrade, false);
        CrewScreen::DestroySoldierItem(nextItem);
        nextGradeSoldierData = nullptr;
        return;
    }
    // Same id and level, one grade up: a level 5 reference of grade value 2 looks for level 5 at
    // grade value 3. A null result also makes Upgrade_OnClick refuse the press.
    nextGradeSoldierData = TableDataManager::instance()->GetSoldierTableData(
        soldierData->id, soldierData->level, static_cast<SoldierGrade>(soldierData->soldierGrade + 1));
    if (!nextGradeSoldierData) {
        Show(btn_Upgrade, false);
        return;
    }
    // The preview item is made once and refilled on later picks; it goes when the last soldier
    // leaves the slots.
    if (!nextItem) {
        if (UIListItem_Soldier* item = CrewScreen::MakeSoldierItem(listItem_Soldier, slot_Upgrade.Get(), "UIListItem_Soldier"))
            nextItem.Reset(item);
    }
    if (UIListItem_Soldier* item = nextItem.Get()) item->InitInfo(*nextGradeSoldierData);
}

void UIPopup_SoldierUpgrade::ShowBadgeNotice() {
    engine::GameObject* g = badgeNotEnough.Get();
    // While the notice is up a further press does nothing, so a second timer cannot start and cut
    // a later notice short.
    if (!g || g->activeSelf()) return;
    g->SetActive(true);
    StartCoroutine(BadgeNoticeOff());
}

engine::Routine UIPopup_SoldierUpgrade::BadgeNoticeOff() {
    co_await engine::WaitGameTime{2.f};
    Show(badgeNotEnough, false);
}

// Does all its checks before it spends anything. A balance equal to the price is enough, and each
// price type has its own notice for a balance that is too low.
void UIPopup_SoldierUpgrade::Upgrade_OnClick() {
    if (!nextGradeSoldierData || !soldierData || !AllSlotsFilled()) return;
    const SoldierTableData* row = CrewScreen::SoldierRow(soldierData->id, soldierData->level, soldierData->soldierGrade);
    if (!row) return;
    UserDataManager* ud = UserDataManager::instance();
    UIGlobal* bar = UIGlobal::instance();
    switch (row->UpgradePriceType) {
        case PriceType::Gold:
            if (ud->Gold() < row->UpgradePrice) {
                if (bar) bar->ShowGoldNotEnough();
                return;
            }
            ud->UseGold(row->UpgradePrice);
            break;
        case PriceType::Gem:
            if (ud->Gem() < row->UpgradePrice) {
                if (bar) bar->ShowGemNotEnough();
                return;
            }
            ud->UseGem(row->UpgradePrice);
            break;
        case PriceType::Badge:
            if (ud->Badge() < row->UpgradePrice) {
                ShowBadgeNotice();
                return;
            }
            ud->UseBadge(row->UpgradePrice);
            break;
        default: break;
    }
    std::vector<int> dataIds;
    bool anyEquipped = false;
    for (const auto& [index, soldier] : slotSoldierDatas) {
        if (!soldier) continue;
        dataIds.push_back(soldier->dataId);
        // The slots hold copies made when the soldiers were picked, so the equip flag is read from
        // the current record. One equipped material is enough to set anyEquipped.
        const SoldierData* now = ud->GetSoldierData(soldier->dataId);
        anyEquipped = anyEquipped || (now && now->equip);
    }
    if (UIPopup_Tank::GetActive()) UIPopup_Tank::SetActive(false);
    // The new soldier is registered from the reference while the materials are still in the save;
    // ConsumeMaterials takes them out later.
    const SoldierData prev = *soldierData;
    ud->SetNewUpgradeSoldierData(&prev, nextGradeSoldierData->Id, nextGradeSoldierData->Level,
                                 nextGradeSoldierData->SoldierGrade, anyEquipped);
    Show(btn_Upgrade, false);  // one merge per pick
    StartCoroutine(ConsumeMaterials(std::move(dataIds)));
}

// The ids come by value, so the coroutine owns its list after Upgrade_OnClick has returned. Crew
// stats are recomputed after the materials are used up, so that they count the crew as it then
// stands.
engine::Routine UIPopup_SoldierUpgrade::ConsumeMaterials(std::vector<int> dataIds) {
    co_await engine::WaitGameTime{0.05f};
    UserDataManager::instance()->UpgradeSoldier(dataIds);
    co_await engine::WaitGameTime{0.05f};
    CrewScreen::RecomputeCrewStats();
    SetActive(false);
}

void UIPopup_SoldierUpgrade::Close_OnClick() { SetActive(false); }

}  // namespace game
