/*
 * Shows one quest on one of two pages, the start page or the reward page, depending on whether its
 * reward can be claimed. The static SetActive stores the quest and the record's ids, then
 * Initialize fills both pages, reveals one and plays its opening clip. The button handlers tell
 * the quest panel to move on, claim the reward where one is due, and hand over to CloseSequence.
 * closing_ joins these steps: it blocks further taps until the next Initialize.
 */
#include "game/quest/UIPopup_QuestInfo.h"

#include "engine/anim/Animation.h"
#include "game/quest/QuestButtons.h"
#include "game/quest/QuestRules.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/TimeManager.h"
#include "game/data/QuestData.h"
#include "game/quest/QuestReward.h"
#include "game/quest/UI_QuestInfo.h"
#include "game/save/UserDataManager.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIPlay.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
void RefreshIndicators() {
    if (UIPlay* hud = UIPlay::instance()) hud->SetOnOffTargetIndicator();
}
}  // namespace

void UIPopup_QuestInfo::Reflect(engine::Fields<UIPopup_QuestInfo>& f) {
    using P = UIPopup_QuestInfo;
    f("start", &P::start)("complete", &P::complete)("bg", &P::bg)("animationStart", &P::animationStart)(
        "animationComplete", &P::animationComplete)("btn_Start", &P::btn_Start)("btn_RewardGet", &P::btn_RewardGet)(
        "btn_Close", &P::btn_Close);
    f("text_Desc", &P::text_Desc)("slider_Goal", &P::slider_Goal)("image_IconGoal", &P::image_IconGoal)(
        "text_CompleteCount", &P::text_CompleteCount)("image_IconReward", &P::image_IconReward)(
        "text_RewardAmount", &P::text_RewardAmount);
    f("text_Desc_Complete", &P::text_Desc_Complete)("slider_Goal_Complete", &P::slider_Goal_Complete)(
        "image_IconGoal_Complete", &P::image_IconGoal_Complete)("text_CompleteCount_Complete", &P::text_CompleteCount_Complete)(
        "image_IconReward_Complete", &P::image_IconReward_Complete)("text_RewardAmount_Complete", &P::text_RewardAmount_Complete);
}

// Opening keeps the quest pointer but only the stage and id of the record, so later reads fetch
// its present state from the save. The quest must therefore outlive the popup's use of it.
void UIPopup_QuestInfo::SetActive(bool bActive, const QuestData* quest, const QuestCompleteData* record) {
    if (!bActive) {
        Close();
        return;
    }
    UIPopup_QuestInfo* p = Inst();
    if (!p) return;
    p->questData = quest;
    // The record's ids win over the quest's; with neither given both become 0.
    p->questStage = record ? record->stage : (quest ? quest->StageNo : 0);
    p->questId = record ? record->id : (quest ? quest->Id : 0);
    p->Initialize();
}

void UIPopup_QuestInfo::Awake() {
    ListenButton(btn_Start, this, &UIPopup_QuestInfo::Start_OnClick);
    ListenButton(btn_RewardGet, this, &UIPopup_QuestInfo::RewardGet_OnClick);
    ListenButton(btn_Close, this, &UIPopup_QuestInfo::Close_OnClick);
}

// The base class handler is called explicitly because this override hides it. The open mark set
// here is taken back in OnPopupDisabled under the same name.
void UIPopup_QuestInfo::OnEnable() {
    SingleInstancePopup<UIPopup_QuestInfo>::OnEnable();
    StageManager::SetScreenOpen(kObjectName, true);
}

void UIPopup_QuestInfo::OnPopupDisabled() { StageManager::SetScreenOpen(kObjectName, false); }

QuestCompleteData* UIPopup_QuestInfo::questCompleteData() const {
    return UserDataManager::instance()->GetQuestCompleteData(questStage, questId);
}

bool UIPopup_QuestInfo::IsStartShown() const {
    const engine::GameObject* s = start.Get();
    return s && s->activeSelf();
}

// For a kill quest with goal 10 and progress 12, a claimable record shows 10 and any other shows
// 12. Upgrade quests show the stored value in both cases.
int UIPopup_QuestInfo::ShownCount(const QuestData& quest, const QuestCompleteData& record) {
    if (quest.QuestType == QuestType::Upgrade || !QuestRules::IsClaimable(&record)) return record.completeGoalAmount;
    return quest.GoalAmount;
}

// Runs on every opening, so it has to undo what the last close left behind: closing_ is cleared
// here, or the buttons would stay dead.
void UIPopup_QuestInfo::Initialize() {
    closing_ = false;
    // An animation already assigned is kept; the page object is searched only when the field is
    // empty.
    if (!animationStart && start) animationStart.Reset(start->GetComponent<engine::Animation>());
    if (!animationComplete && complete) animationComplete.Reset(complete->GetComponent<engine::Animation>());
    Show(start, false);
    Show(complete, false);
    FillPage(text_Desc.Get(), slider_Goal.Get(), image_IconGoal.Get(), text_CompleteCount.Get(), image_IconReward.Get(),
             text_RewardAmount.Get());
    FillPage(text_Desc_Complete.Get(), slider_Goal_Complete.Get(), image_IconGoal_Complete.Get(),
             text_CompleteCount_Complete.Get(), image_IconReward_Complete.Get(), text_RewardAmount_Complete.Get());
    // A quest without a record is not claimable and so gets the start page.
    if (!QuestRules::IsClaimable(questCompleteData())) {
        Show(start, true);
        PlayClip(animationStart.Get(), kOpenClip);
    } else {
        Show(complete, true);
        PlayClip(animationComplete.Get(), kOpenClip);
    }
    RefreshIndicators();
}

// Each widget may be null and is then skipped, so a page lacking some of them still fills the
// rest.
void UIPopup_QuestInfo::FillPage(engine::ui::Text* desc, engine::ui::Slider* bar, engine::ui::Image* goalIcon,
                                 engine::ui::Text* count, engine::ui::Image* rewardIcon, engine::ui::Text* rewardAmount) {
    if (!questData) return;
    const QuestCompleteData* rec = questCompleteData();
    // Stands in for a missing record. It is a named local because `r` may refer to it until the
    // end of the function.
    const QuestCompleteData none{};
    const QuestCompleteData& r = rec ? *rec : none;
    const int shown = ShownCount(*questData, r);
    if (goalIcon) goalIcon->SetSprite("Images\\UIIcon\\" + questData->QuestImage);
    if (count) count->SetText(engine::ui::Text::Format("{0}/{1}", shown, questData->GoalAmount));
    // The quest's description is itself a format string, with the shown count as its first
    // argument.
    if (desc) desc->SetText(engine::ui::Text::Format(questData->Desc, shown));
    if (bar) {
        bar->maxValue = static_cast<float>(questData->GoalAmount);
        // The bar takes the raw progress, not the count used in the texts, and is set without
        // notifying its listeners.
        bar->SetValueWithoutNotify(static_cast<float>(r.completeGoalAmount));
    }
    if (rewardIcon) rewardIcon->SetSprite("Images\\UIIcon\\" + questData->RewardImage);
    if (rewardAmount) rewardAmount->SetText(engine::ui::Text::Format("{0}", questData->RewardAmount));
}

void UIPopup_QuestInfo::PlayClip(engine::Animation* a, const char* clip) {
    if (a) a->Play(clip);
}

void UIPopup_QuestInfo::Start_OnClick() {
    if (closing_) return;
    if (UI_QuestInfo* panel = UI_QuestInfo::GetInst()) panel->ShowNextQuest();
    PlayClip(animationStart.Get(), kCloseClip);
    StartCoroutine(CloseSequence());
}

// The close runs even when there is nothing to claim; only the payment and the panel's advance
// depend on the record.
void UIPopup_QuestInfo::RewardGet_OnClick() {
    if (closing_) return;
    // A second tap during the close must not pay twice; neither may a quest already claimed.
    if (questData && QuestRules::IsClaimable(questCompleteData())) {
        engine::ui::Image* icon = image_IconReward_Complete.Get();
        // The currency icons start from the reward icon, or from the popup's own position when
        // that widget is absent.
        QuestReward::Claim(*questData, icon ? icon->transform()->position() : transform()->position());
        // Comes after the claim, so the panel moves on with the record already marked as taken.
        if (UI_QuestInfo* panel = UI_QuestInfo::GetInst()) panel->NextQuest();
    }
    PlayClip(animationComplete.Get(), kCloseClip);
    StartCoroutine(CloseSequence());
}

void UIPopup_QuestInfo::Close_OnClick() {
    if (closing_) return;
    // The visible page decides which clip plays. Closing the reward page this way claims nothing,
    // so the reward stays available.
    if (IsStartShown()) {
        if (UI_QuestInfo* panel = UI_QuestInfo::GetInst()) panel->ShowNextQuest();
        PlayClip(animationStart.Get(), kCloseClip);
    } else {
        PlayClip(animationComplete.Get(), kCloseClip);
    }
    StartCoroutine(CloseSequence());
}

// Waits kCloseTime, 0.7, so the closing clip can be seen before the pages are hidden. closing_
// stays true at the end, and only Initialize clears it.
engine::Routine UIPopup_QuestInfo::CloseSequence() {
    closing_ = true;
    co_await engine::WaitGameTime{kCloseTime};
    Show(start, false);
    Show(complete, false);
    if (TimeManager* tm = TimeManager::instance()) tm->playInterCheckTime = 0;
    RefreshIndicators();
    Close();
}

}  // namespace game
