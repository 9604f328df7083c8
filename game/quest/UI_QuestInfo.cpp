/*
 * Chooses the quest to show, paints its progress and announces it by popup, camera flight or
 * lesson. Start runs Initialize, which sets questData and leaves the painting to a routine a
 * little later; NextQuest hides the panel and picks the following row after a short wait.
 * questData is the state these paths share, while the save record is looked up afresh through
 * questCompleteData. Whether that record is claimable decides which of the two groups, questInfo
 * or rewardInfo, is visible. The routines resume later, so they read the quest and the stage again
 * after waiting.
 */
#include "game/quest/UI_QuestInfo.h"

#include "game/quest/QuestButtons.h"
#include "game/quest/QuestRules.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/data/TableDataManager.h"
#include "game/play/GamePlayManager.h"
#include "game/quest/QuestManager.h"
#include "game/quest/UIPopup_QuestInfo.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITutorial.h"

namespace game {

namespace {
// Null when there is no manager or it has no stage, so each caller tests the result.
Stage* CurrentStage() { return StageManager::IsInstance() ? StageManager::instance()->CurrentStage() : nullptr; }
int CurrentStageNo() { return StageManager::IsInstance() ? StageManager::instance()->currentStageNo : 0; }

// An empty reference is skipped, so a panel lacking one of its objects still updates the rest.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
void SetBar(const engine::Ref<engine::ui::Slider>& s, float max, float value) {
    if (engine::ui::Slider* bar = s.Get()) {
        bar->maxValue = max;
        bar->SetValueWithoutNotify(value);
    }
}
void SetText(const engine::Ref<engine::ui::Text>& t, std::string value) {
    if (engine::ui::Text* x = t.Get()) x->SetText(std::move(value));
}

}  // namespace

// Lists the scene references and openPopupDelay; questData, questTarget and the two counts stay
// out because they are filled at run time.
void UI_QuestInfo::Reflect(engine::Fields<UI_QuestInfo>& f) {
    f("slider_Quest", &UI_QuestInfo::slider_Quest)("text_CompleteQuestCount", &UI_QuestInfo::text_CompleteQuestCount)(
        "questInfo", &UI_QuestInfo::questInfo)("rewardInfo", &UI_QuestInfo::rewardInfo)(
        "icon_Quest", &UI_QuestInfo::icon_Quest)("slider_Goal", &UI_QuestInfo::slider_Goal)(
        "text_CompleteGoalCount", &UI_QuestInfo::text_CompleteGoalCount)("text_QuestDesc", &UI_QuestInfo::text_QuestDesc)(
        "icon_Reward", &UI_QuestInfo::icon_Reward)("btn_QuestInfo", &UI_QuestInfo::btn_QuestInfo)(
        "btn_GetReward", &UI_QuestInfo::btn_GetReward)("openPopupDelay", &UI_QuestInfo::openPopupDelay);
}

void UI_QuestInfo::Awake() {
    ListenButton(btn_QuestInfo, this, &UI_QuestInfo::QuestInfo_OnClick);
    ListenButton(btn_GetReward, this, &UI_QuestInfo::GetReward_OnClick);
}

void UI_QuestInfo::Start() {
    Initialize();
    StartCoroutine(OpeningPopup());
}

// Null when no quest is shown, so callers that read fields must test the result. Fetch it again
// after a wait instead of keeping the pointer.
QuestCompleteData* UI_QuestInfo::questCompleteData() const {
    return questData ? UserDataManager::instance()->GetQuestCompleteData(questData->StageNo, questData->Id) : nullptr;
}

// The index test returns at once, so the later rules never apply to the chain's first quest. With
// firstIndex 1 and quest.Index 1, a record with 0 progress and no flags gives true; progress 3, or
// no record, gives false.
bool UI_QuestInfo::OpensWithPopup(const QuestData& quest, const QuestCompleteData* record, int firstIndex) {
    // The chain's first quest is announced on a fresh stage; the crew-box lesson whenever it
    // is still open.
    if (quest.Index == firstIndex)
        return record && record->completeGoalAmount == 0 && !record->isComplete && !record->isGetReward;
    // Here a missing record counts as open, unlike in the first-quest test above.
    const bool open = !(record && (record->isComplete || record->isGetReward));
    // A boss comes out only when the announced quest's camera flight shows it: a boss quest
    // that was open when the game closed is announced again, or its boss would stay hidden.
    if (quest.QuestType == QuestType::Kill && QuestRules::IsBossGoal(quest.QuestGoalType)) return open;
    return quest.QuestType == QuestType::GetItem && quest.QuestGoalType == QuestGoalType::TutoSoldierBox && open;
}

engine::Routine UI_QuestInfo::OpeningPopup() {
    co_await engine::WaitGameTime{openPopupDelay};
    // Opened meanwhile (the player tapped the panel): it already shows the quest.
    if (UIPopup_QuestInfo::GetActive()) co_return;
    const QuestData* q = TableDataManager::instance()->GetCurrentQuestData(CurrentStageNo());
    if (!q) co_return;
    auto* quests = TableDataManager::instance()->GetCurrentStageQuestDatas(q->StageNo);
    // Takes the front of the list as the chain's start. With no list the quest's own Index is
    // used, so it is treated as the first quest.
    const int firstIndex = quests && !quests->empty() ? quests->front()->Index : q->Index;
    QuestCompleteData* rec = UserDataManager::instance()->GetQuestCompleteData(q->StageNo, q->Id);
    if (OpensWithPopup(*q, rec, firstIndex)) UIPopup_QuestInfo::SetActive(true, q, rec);
}

void UI_QuestInfo::Initialize() {
    Stage* stage = CurrentStage();
    // A live stage decides the quest; the table is asked only when there is no stage.
    questData = stage ? stage->CurrentQuest() : TableDataManager::instance()->GetCurrentQuestData(CurrentStageNo());
    if (questData) {
        Init();
        StartCoroutine(ShowAfterFrames());
        return;
    }
    Show(questInfo, false);
    Show(rewardInfo, false);
    StageManager* sm = StageManager::IsInstance() ? StageManager::instance() : nullptr;
    // The clear check runs only below the last stage number: with 5 stages, stage 4 starts it and
    // stage 5 does not.
    if (sm && sm->currentStageNo < sm->GetStageCount()) StartCoroutine(ClearCheck());
    // No quest is left to count, so 1 of 1 draws the bar full.
    SetBar(slider_Quest, 1, 1);
}

engine::Routine UI_QuestInfo::ShowAfterFrames() {
    co_await engine::EndOfFrame{};
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    // questData may have been replaced by another Initialize during the wait. The latest row is
    // painted, or nothing if it is now null.
    if (!questData) co_return;
    SetQuestInfo();
    ShowGroups();
}

// Exactly one group is switched on, so the claim view and the progress view never show together.
void UI_QuestInfo::ShowGroups() {
    const bool ready = QuestRules::IsClaimable(questCompleteData());
    Show(rewardInfo, ready);
    Show(questInfo, !ready);
}

engine::Routine UI_QuestInfo::ClearCheck() {
    co_await engine::WaitGameTime{2.f};
    // Stage and counts are read after the wait, so they describe the moment of the decision.
    const int stageNo = CurrentStageNo();
    auto* quests = TableDataManager::instance()->GetCurrentStageQuestDatas(stageNo);
    const int count = quests ? static_cast<int>(quests->size()) : 0;
    if (UserDataManager::instance()->QuestCompleteCount(stageNo) >= count)
        if (Stage* s = CurrentStage()) s->OnClear();
}

// Refreshes the stage totals: 3 finished of 8 gives "3/8" and a bar at 3 of 8. NextQuestRoutine
// later compares against questAmount, so this must run before that test.
void UI_QuestInfo::Init() {
    const int stageNo = CurrentStageNo();
    auto* quests = TableDataManager::instance()->GetCurrentStageQuestDatas(stageNo);
    questAmount = quests ? static_cast<int>(quests->size()) : 0;
    completeAmount = UserDataManager::instance()->QuestCompleteCount(questData ? questData->StageNo : stageNo);
    SetText(text_CompleteQuestCount, engine::ui::Text::Format("{0}/{1}", completeAmount, questAmount));
    SetBar(slider_Quest, static_cast<float>(questAmount), static_cast<float>(completeAmount));
}

void UI_QuestInfo::SetQuestInfo() {
    if (!questData) return;
    if (engine::ui::Image* icon = icon_Quest.Get()) icon->SetSprite("Images\\UIIcon\\" + questData->QuestImage);
    const QuestCompleteData* rec = questCompleteData();
    const int done = rec ? rec->completeGoalAmount : 0;
    SetText(text_CompleteGoalCount, engine::ui::Text::Format("{0}/{1}", done, questData->GoalAmount));
    // Desc is itself a format string, and the progress count is its argument. A goal of 10 with 4
    // done also gives "4/10" in the counter above.
    SetText(text_QuestDesc, engine::ui::Text::Format(questData->Desc, done));
    SetBar(slider_Goal, static_cast<float>(questData->GoalAmount), static_cast<float>(done));
    QuestManager* qm = QuestManager::instance();
    qm->isEnemyCheckTime = false;
    // A claimable quest has nothing left to point at, so its target is dropped.
    if (!QuestRules::IsClaimable(rec)) {
        qm->SetQuestTarget();
    } else {
        qm->ResetQuestTarget();
    }
    // Runs on each paint of a Build quest, claimable or not, so OnBuild has to accept repeated
    // calls.
    if (questData->QuestType == QuestType::Build)
        if (Stage* s = CurrentStage()) s->OnBuild();
}

void UI_QuestInfo::Refresh() { Initialize(); }

// Both groups go dark first so the old quest is not visible during the waits. The routine itself
// turns on only rewardInfo; questInfo returns through ShowNextQuest or ShowGroups.
void UI_QuestInfo::NextQuest() {
    Show(questInfo, false);
    Show(rewardInfo, false);
    StartCoroutine(NextQuestRoutine());
}

engine::Routine UI_QuestInfo::NextQuestRoutine() {
    Init();
    co_await engine::WaitGameTime{0.1f};
    const int stageNo = CurrentStageNo();
    questData = TableDataManager::instance()->GetCurrentQuestData(stageNo);
    // Tested before the null check below: once the last quest is done there may be no next row,
    // and leaving early would skip OnClear.
    if (UserDataManager::instance()->QuestCompleteCount(stageNo) >= questAmount) {
        if (Stage* s = CurrentStage()) s->OnClear();
        co_return;
    }
    if (!questData) co_return;
    co_await engine::WaitGameTime{0.1f};
    co_await engine::WaitGameTime{0.1f};
    // A goal already met (an upgrade level reached before) completes here.
    if (Stage* s = CurrentStage()) s->CheckQuest(0, false);
    co_await engine::WaitGameTime{1.f};
    if (QuestRules::IsClaimable(questCompleteData())) Show(rewardInfo, true);
    co_await engine::WaitGameTime{0.5f};
    // Without an early exit the popup opens after 1.8 of game time: three waits of 0.1, then 1 and
    // 0.5.
    OpenPopup();
}

void UI_QuestInfo::ShowNextQuest() {
    SetQuestInfo();
    // A goal already met goes straight to the claim view, with no camera flight or lesson.
    if (QuestRules::IsClaimable(questCompleteData())) {
        Show(rewardInfo, true);
        Show(questInfo, false);
        return;
    }
    Show(rewardInfo, false);
    Show(questInfo, true);
    if (!questData) return;
    const QuestType t = questData->QuestType;
    if (t == QuestType::Build || t == QuestType::SellItem || t == QuestType::Kill) {
        Stage* s = CurrentStage();
        // Resetting to null when there is no target stops a flight to the previous quest's target.
        questTarget.Reset(s ? s->QuestTarget() : nullptr);
        if (questTarget)
            if (CameraController* cam = CameraController::instance()) cam->StartQuestFlight(questTarget.Get(), *questData);
    }
    if (t == QuestType::GetItem && questData->QuestGoalType == QuestGoalType::TutoSoldierBox) {
        // The crew lessons start here: the box lesson first, then the equip lesson.
        if (GamePlayManager* gm = GamePlayManager::IsInstance() ? GamePlayManager::instance() : nullptr) {
            gm->currentTutorialType = UITutorial::PickTutorial(UserDataManager::instance()->tutorialData.TutorialDatas);
            if (gm->currentTutorialType != TutorialType::None)
                if (UITutorial* layer = UIManager::IsInstance() ? UIManager::instance()->GetTutorialUI() : nullptr)
                    layer->SetTutorial();
        }
    }
}

// Switching on goes through ShowGroups, so the group that fits the record appears and not both.
void UI_QuestInfo::InfoOnOff(bool isOn) {
    if (!isOn) {
        Show(questInfo, false);
        Show(rewardInfo, false);
        return;
    }
    ShowGroups();
}

void UI_QuestInfo::OpenPopup() {
    if (questData) UIPopup_QuestInfo::SetActive(true, questData, questCompleteData());
}

void UI_QuestInfo::QuestInfo_OnClick() { OpenPopup(); }
// Grants nothing by itself; like the info button it only opens the popup.
void UI_QuestInfo::GetReward_OnClick() { OpenPopup(); }

}  // namespace game
