/*
 * Runs the page of one owned soldier, where it can be levelled up, equipped, taken off, or given
 * badges from a video. The page keeps the soldier's dataId, and Initialize looks up the record and
 * its table rows anew and redraws everything from them. Level-up and equip changes go to
 * UserDataManager, and a coroutine then recomputes the crew stats. The flag btnOnClick is shared
 * by these actions, so one must finish before another can start.
 */
#include "game/crew/UIPopup_SoliderInfo.h"

#include "engine/scene/EnumNames.h"
#include "engine/scene/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CommonFunc.h"
#include "game/core/ResourcesManager.h"
#include "game/crew/CrewScreen.h"
#include "game/crew/UIPopup_Tank.h"
#include "game/data/TableDataManager.h"
#include "game/play/GamePlayManager.h"
#include "game/save/UserDataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RvManager.h"
#include "game/stage/StageManager.h"
#include "game/ui/ButtonWire.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITutorial.h"

#include <fmt/format.h>

namespace game {

using CrewScreen::SetSprite;
using CrewScreen::SetText;
using CrewScreen::Show;

namespace {

// Checks that the manager exists first, so the page also works where no GamePlayManager is
// present; that counts as no tutorial.
bool EquipTutorialRuns() {
    return GamePlayManager::IsInstance() && GamePlayManager::instance()->CurrentTutorialType() == TutorialType::SoldierEquip;
}

}  // namespace

void UIPopup_SoliderInfo::Reflect(engine::Fields<UIPopup_SoliderInfo>& f) {
    using P = UIPopup_SoliderInfo;
    f("text_Name", &P::text_Name)("text_Level", &P::text_Level)("text_Grade", &P::text_Grade)(
        "text_SoldierType", &P::text_SoldierType)("text_AbilityA", &P::text_AbilityA)("text_AbilityB", &P::text_AbilityB)(
        "text_LevelUp_AddValueA", &P::text_LevelUp_AddValueA)("text_LevelUp_AddValueB", &P::text_LevelUp_AddValueB)(
        "text_BadgeCount", &P::text_BadgeCount)("text_LevelUpPrice", &P::text_LevelUpPrice)(
        "text_RvBadgeCount", &P::text_RvBadgeCount)("icon_Soldier", &P::icon_Soldier)(
        "icon_SoldierType", &P::icon_SoldierType)("icon_AbilityAType", &P::icon_AbilityAType)(
        "icon_AbilityBType", &P::icon_AbilityBType)("arrow_AddValueA", &P::arrow_AddValueA)(
        "arrow_AddValueB", &P::arrow_AddValueB)("abilityB", &P::abilityB)("btn_Equip", &P::btn_Equip)(
        "btn_UnEquip", &P::btn_UnEquip)("btn_Tutorial", &P::btn_Tutorial)("badgeNotEnough", &P::badgeNotEnough)(
        "btn_LevelUp", &P::btn_LevelUp)("btn_RvBadge", &P::btn_RvBadge)("btn_Close", &P::btn_Close);
}

// On a first opening only the id is stored, and Start does the drawing. Once started_ is set Start
// will not run again, so Initialize is called directly to switch the page to another soldier.
void UIPopup_SoliderInfo::SetActive(bool bActive, int dataId) {
    if (!bActive) {
        Close();
        return;
    }
    UIPopup_SoliderInfo* p = Inst();
    if (!p) return;
    p->soldierDataId = dataId;
    if (p->started_) p->Initialize();  // already up: show the new soldier now
}

void UIPopup_SoliderInfo::Awake() {
    WireButton(this, btn_LevelUp.Get(), &UIPopup_SoliderInfo::LevelUp_OnClick);
    WireButton(this, btn_Equip.Get(), &UIPopup_SoliderInfo::Equip_OnClick);
    // The tutorial's own button stands over the equip button and does what it does.
    WireButton(this, btn_Tutorial.Get(), &UIPopup_SoliderInfo::Equip_OnClick);
    WireButton(this, btn_UnEquip.Get(), &UIPopup_SoliderInfo::UnEquip_OnClick);
    WireButton(this, btn_RvBadge.Get(), &UIPopup_SoliderInfo::RvBadge_OnClick);
    WireButton(this, btn_Close.Get(), &UIPopup_SoliderInfo::Close_OnClick);
}

// The tank holds fire while the page is up.
void UIPopup_SoliderInfo::OnEnable() {
    SingleInstancePopup::OnEnable();
    StageManager::SetScreenOpen(kObjectName, true);
}

// Undoes OnEnable in reverse order, with the same kObjectName key, so that the hold set there is
// released.
void UIPopup_SoliderInfo::OnDisable() {
    StageManager::SetScreenOpen(kObjectName, false);
    SingleInstancePopup::OnDisable();
}

void UIPopup_SoliderInfo::Start() {
    started_ = true;
    Initialize();
}

void UIPopup_SoliderInfo::Initialize() {
    UserDataManager* ud = UserDataManager::instance();
    Show(btn_Tutorial, false);
    Show(badgeNotEnough, false);
    // Opening or redrawing the page drops a pending replacement, which Equip_OnClick sets when no
    // slot is free.
    ud->equipWaitSoldierId = 0;
    // Cleared before the early returns below, so a failed lookup cannot leave the previous
    // soldier's next-level row for LevelUp_OnClick to charge by.
    soldierTableData = soldierTableDataNext = nullptr;
    const SoldierData* soldier = ud->GetSoldierData(soldierDataId);
    if (!soldier) {
        engine::Log::Info("soldierData null : {} : ", soldierDataId);
        return;
    }
    // A copy, because the pointer leads into the save's list, whose records can move when soldiers
    // come and go.
    const SoldierData s = *soldier;
    soldierTableData = CrewScreen::SoldierRow(s.id, s.level, s.soldierGrade);
    if (!soldierTableData) return;
    const SoldierTableData& row = *soldierTableData;

    Show(btn_UnEquip, s.equip);
    Show(btn_Equip, !s.equip);
    Show(abilityB, row.AbilitySpecialTypeB != SoldierAbilityType::None);

    SetText(text_Name, row.Name);
    SetText(text_Grade, std::string(engine::EnumName(row.SoldierGrade)));
    SetText(text_Level, fmt::format("Lv. {}", row.Level));
    SetText(text_SoldierType, std::string(engine::EnumName(row.SoldierType)));
    if (const ResourcesManager* res = ResourcesManager::IsInstance() ? ResourcesManager::instance() : nullptr) {
        SetSprite(icon_SoldierType, res->GetSoldierTypeIcon(row.SoldierType));
        SetSprite(icon_Soldier, res->GetSoldierIcon(row.SoldierType));
        SetSprite(icon_AbilityAType, res->GetSoldierAbilityTypeIcon(row.AbilityTypeA));
        SetSprite(icon_AbilityBType, res->GetSoldierAbilityTypeIcon(row.AbilityTypeB));
    }
    SetText(text_AbilityA, CrewScreen::Number(row.AbilityTypeA_Value));
    SetText(text_AbilityB, CrewScreen::Number(row.AbilityTypeB_Value));
    SetText(text_BadgeCount, std::to_string(ud->Badge()));

    // The next level's row gives both the values to show and the price: a level 4 soldier pays the
    // LevelUpPrice on the level 5 row. No such row means there is no further level, and
    // LevelUp_OnClick then does nothing but log.
    soldierTableDataNext = TableDataManager::instance()->GetSoldierTableData(s.id, s.level + 1, static_cast<SoldierGrade>(s.soldierGrade));
    if (soldierTableDataNext) {
        Show(arrow_AddValueA, true);
        Show(arrow_AddValueB, true);
        SetText(text_LevelUp_AddValueA, CrewScreen::Number(soldierTableDataNext->AbilityTypeA_Value));
        SetText(text_LevelUp_AddValueB, CrewScreen::Number(soldierTableDataNext->AbilityTypeB_Value));
        SetText(text_LevelUpPrice, std::to_string(soldierTableDataNext->LevelUpPrice));
    } else {
        engine::Log::Info("soldierTableDataNext null : {}, {}, {} : ", s.id, s.level + 1, s.soldierGrade);
        Show(arrow_AddValueA, false);
        Show(arrow_AddValueB, false);
        SetText(text_LevelUp_AddValueA, "");
        SetText(text_LevelUp_AddValueB, "");
    }

    // Without an offer (none configured yet) the video button keeps its default count.
    badgeRvInfo = RvManager::IsInstance() ? RvManager::instance()->GetSoldierBadgeRvInfo(RewardType::Badge) : nullptr;
    if (badgeRvInfo) SetText(text_RvBadgeCount, std::to_string(badgeRvInfo->rewardCount));

    // Comes last because it overrides the equip buttons set above: during the tutorial just the
    // tutorial's button is left. The focus turned on here is turned off in Equip_OnClick.
    if (EquipTutorialRuns()) {
        Show(btn_Equip, false);
        Show(btn_UnEquip, false);
        Show(btn_Tutorial, true);
        CommonFunc::ActiveFocusUI(btn_Tutorial.Get(), true);
    }
}

// Refuses without a next level, without enough badges, without a record, or while another action
// runs. Badges equal to the price are enough. The price is taken at once, and the level follows in
// LevelUpSteps.
void UIPopup_SoliderInfo::LevelUp_OnClick() {
    UserDataManager* ud = UserDataManager::instance();
    const SoldierData* s = ud->GetSoldierData(soldierDataId);
    if (!soldierTableDataNext) {
        if (s) engine::Log::Info("soldierTableDataNext null : {}, {}, {} : ", s->id, s->level + 1, s->soldierGrade);
        return;
    }
    if (ud->Badge() < soldierTableDataNext->LevelUpPrice) {
        ShowBadgeNotice();
        return;
    }
    if (!s || btnOnClick) return;
    btnOnClick = true;
    ud->UseBadge(soldierTableDataNext->LevelUpPrice);
    StartCoroutine(LevelUpSteps(soldierDataId));
}

// Works on the id passed in, not on soldierDataId, so the soldier that was paid for gets the level
// even if the page moves to another one during the wait. The lock is released after the stats are
// recomputed.
engine::Routine UIPopup_SoliderInfo::LevelUpSteps(int dataId) {
    co_await engine::WaitGameTime{0.1f};
    UserDataManager::instance()->LevelUpSoldier(dataId);
    co_await engine::WaitGameTime{0.1f};
    CrewScreen::RecomputeCrewStats();
    btnOnClick = false;
}

void UIPopup_SoliderInfo::ShowBadgeNotice() {
    engine::GameObject* g = badgeNotEnough.Get();
    // An active notice already has its timer running, so repeated presses do not stack timers.
    if (!g || g->activeSelf()) return;
    g->SetActive(true);
    StartCoroutine(BadgeNoticeOff());
}

engine::Routine UIPopup_SoliderInfo::BadgeNoticeOff() {
    co_await engine::WaitGameTime{2.f};
    Show(badgeNotEnough, false);
}

// With a free slot the soldier goes in at once, and AfterEquip finishes the job and releases the
// lock. With none, the soldier's id is left in equipWaitSoldierId for the tank screen, and this
// page closes.
void UIPopup_SoliderInfo::Equip_OnClick() {
    if (btnOnClick) return;
    UserDataManager* ud = UserDataManager::instance();
    const SoldierData* soldier = ud->GetSoldierData(soldierDataId);
    if (!soldier) return;
    btnOnClick = true;
    const bool sub = TableDataManager::instance()->GetSoldierType(soldier->id) == SoldierType::SubSoldier;
    if (SoldierSlotData* slot = ud->GetSoliderSlotData(*soldier)) {
        // The slot type is set before EquipSoldier is called. A SubSoldier uses Slot_Drone_1
        // whatever slot was found; others use the type of the found slot.
        ud->equipSlotType = sub ? SoldierSlotType::Slot_Drone_1 : slot->slotType;
        ud->SetTutorial(TutorialType::SoldierEquip);
        ud->EquipSoldier(soldierDataId);
        if (EquipTutorialRuns()) {
            Show(btn_Tutorial, false);
            CommonFunc::ActiveFocusUI(btn_Tutorial.Get(), false);
            // The current tutorial is cleared before SetTutorial is called on the tutorial UI, so
            // that EquipTutorialRuns no longer holds by then.
            GamePlayManager::instance()->currentTutorialType = TutorialType::None;
            UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
            if (UITutorial* tut = ui ? ui->GetTutorialUI() : nullptr) tut->SetTutorial();
        }
        CrewScreen::ReportQuest(QuestType::Equip, QuestGoalType::Soldier, 1);
        CrewScreen::ReportQuest(QuestType::GetItem, QuestGoalType::TutoSoldierBox, 1);
        StartCoroutine(AfterEquip());
        return;
    }
    // Every fitting slot is taken: the tank screen lets the player pick whom to replace.
    if (sub) ud->equipSlotType = SoldierSlotType::Slot_Drone_1;
    // Set before the tank screen is shown, so that the screen finds the waiting soldier when it
    // draws. No coroutine runs on this path, so the lock is released here.
    ud->equipWaitSoldierId = soldierDataId;
    UIPopup_Tank::ShowOrRefresh();
    btnOnClick = false;
    SetActive(false);
}

void UIPopup_SoliderInfo::UnEquip_OnClick() {
    if (btnOnClick) return;
    btnOnClick = true;
    UserDataManager::instance()->UnEquipSoldier(soldierDataId);
    StartCoroutine(AfterEquip());
}

// Shared end of equipping and taking off. The stats are recomputed before the tank screen is
// refreshed, and the lock is held until just before the page closes, so presses during the wait
// are ignored.
engine::Routine UIPopup_SoliderInfo::AfterEquip() {
    co_await engine::WaitGameTime{0.1f};
    CrewScreen::RecomputeCrewStats();
    UIPopup_Tank::ShowOrRefresh();
    btnOnClick = false;
    SetActive(false);
}

void UIPopup_SoliderInfo::RvBadge_OnClick() {
    AdsManager* ads = AdsManager::instance();
    if (!ads) return;
    // The count is fixed at the press, so a redraw while the video plays cannot change the reward.
    // With no offer it is 0.
    const int count = badgeRvInfo ? badgeRvInfo->rewardCount : 0;
    // The answer may come after the popup is gone, so the callback holds a Ref and checks it
    // rather than using `this`. A result other than 1 gives nothing.
    ads->ShowReward(AdsType::RV_Soldier_Badge, [self = engine::Ref<UIPopup_SoliderInfo>(this), count](int result) {
        UIPopup_SoliderInfo* p = self.Get();
        if (p && result == 1) p->StartCoroutine(p->BadgeReward(count));
    });
}

// A count of 0 adds no badges, but the page is still redrawn. Initialize brings the badge count up
// to date and hides the notice about missing badges.
engine::Routine UIPopup_SoliderInfo::BadgeReward(int count) {
    co_await engine::WaitGameTime{0.05f};
    if (count > 0) UserDataManager::instance()->SetItemData_Badge(count);
    co_await engine::WaitGameTime{0.05f};
    Initialize();
}

void UIPopup_SoliderInfo::Close_OnClick() {
    // The tank screen is refreshed before the page closes, so a level gained here can show there.
    UIPopup_Tank::ShowOrRefresh();
    SetActive(false);
}

}  // namespace game
