/*
 * Looks up the configured video offers, runs the timed cycle that brings up in-play offers, and
 * decides when an interstitial may start. OnInplayRv resets the cycle and NextInplayRv advances
 * it; both run InplayRvWait, which ends in ShowInplayRv. The interstitial path begins at the game
 * clock's onInterCheck hook, passes InterBlocker and the ads manager's readiness check, then
 * freezes the game until the ad answers. isShowInter ties the two ends together: it is false from
 * the request until the answer.
 */
#include "game/services/RvManager.h"

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/camera/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/TimeManager.h"
#include "game/play/GamePlayManager.h"
#include "game/quest/UIPopup_QuestInfo.h"
#include "game/services/AdsManager.h"
#include "game/stage/StageBuild.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIPlay.h"

namespace game {

void ShopRvInfo::Reflect(engine::Fields<ShopRvInfo>& f) {
    f("adsRewardType", &ShopRvInfo::adsRewardType)("rewardType", &ShopRvInfo::rewardType)(
        "rewardCount", &ShopRvInfo::rewardCount)("interval", &ShopRvInfo::interval);
}

void SoldierBadgeRvInfo::Reflect(engine::Fields<SoldierBadgeRvInfo>& f) {
    f("adsRewardType", &SoldierBadgeRvInfo::adsRewardType)("rewardType", &SoldierBadgeRvInfo::rewardType)(
        "rewardCount", &SoldierBadgeRvInfo::rewardCount)("interval", &SoldierBadgeRvInfo::interval);
}

void InPlayRvInfo::Reflect(engine::Fields<InPlayRvInfo>& f) {
    f("stageNo", &InPlayRvInfo::stageNo)("index", &InPlayRvInfo::index)("adsRewardType", &InPlayRvInfo::adsRewardType)(
        "rewardType", &InPlayRvInfo::rewardType)("rewardIcon", &InPlayRvInfo::rewardIcon)(
        "rewardCount", &InPlayRvInfo::rewardCount)("showInterval", &InPlayRvInfo::showInterval)(
        "showTime", &InPlayRvInfo::showTime);
}

void RvManager::Reflect(engine::Fields<RvManager>& f) {
    f("inplayRvInterval", &RvManager::inplayRvInterval)("shopRvInfos", &RvManager::shopRvInfos)(
        "inPlayRvInfos", &RvManager::inPlayRvInfos)("soldierBadgeRvInfos", &RvManager::soldierBadgeRvInfos);
}

void RvManager::Awake() {
    SceneSingleton<RvManager>::Awake();
    // A copy that did not become the singleton's instance leaves the clock's hook alone.
    if (m_Instance.Get() == this) ConnectClock();
}

// The game clock asks for an interstitial through whichever offers manager is live then.
void RvManager::ConnectClock() {
    TimeManager* clock = TimeManager::instance();
    if (!clock) return;
    clock->onInterCheck = [] {
        if (RvManager::IsInstance()) RvManager::instance()->ShowInter();
    };
}

// ------------------------------------------------------------------------------- lookups

const ShopRvInfo* RvManager::GetShopRvInfo(RewardType rewardType) const {
    // The first match wins, so a later duplicate for the same reward is not reached. The pointer
    // leads into the vector and is good only until that list changes.
    for (const ShopRvInfo& i : shopRvInfos)
        if (i.adsRewardType == AdsRewardType::Shop && i.rewardType == rewardType) return &i;
    return nullptr;
}

const SoldierBadgeRvInfo* RvManager::GetSoldierBadgeRvInfo(RewardType rewardType) const {
    for (const SoldierBadgeRvInfo& i : soldierBadgeRvInfos)
        if (i.adsRewardType == AdsRewardType::Soldier && i.rewardType == rewardType) return &i;
    return nullptr;
}

const InPlayRvInfo* RvManager::GeInPlayRvInfo(int index) const {
    // With no stage manager the stage counts as 0, which matches just the offers whose stageNo is
    // 0.
    const int stageNo = StageManager::IsInstance() ? StageManager::instance()->CurrentStageNo() : 0;
    for (const InPlayRvInfo& i : inPlayRvInfos)
        if (i.stageNo == stageNo && i.adsRewardType == AdsRewardType::Inplay && i.index == index) return &i;
    return nullptr;
}

// Counted over every stage, so an index past the current stage's offers finds none and the
// cycle starts again.
int RvManager::InplayRvCount() const {
    int n = 0;
    for (const InPlayRvInfo& i : inPlayRvInfos)
        if (i.adsRewardType == AdsRewardType::Inplay) ++n;
    return n;
}

// --------------------------------------------------------------------------- in-play cycle

void RvManager::OnInplayRv() {
    isBossAppear = false;
    // ConnectClock does nothing when there is no clock yet, as may be the case in Awake, so the
    // hook is set again here.
    ConnectClock();
    inplayRvIndex = 0;
    StartCoroutine(InplayRvWait());
}

void RvManager::NextInplayRv() {
    ++inplayRvIndex;
    StartCoroutine(InplayRvWait());
}

// Counts the frame's scaled time times the time scale again, so the wait stands still
// while the game is paused and stretches at lower scales.
engine::Routine RvManager::InplayRvWait() {
    float counter = 0;
    // With an interval of 30 the wait is about 30 s at scale 1. At scale 0.5 a second of real time
    // adds 0.5 * 0.5 = 0.25, so it takes about 120 s; at scale 0 the counter does not move.
    while (counter <= static_cast<float>(inplayRvInterval)) {
        counter += engine::Time::timeScale() * engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    ShowInplayRv();
}

void RvManager::ShowInplayRv() {
    if (inplayRvIndex >= InplayRvCount()) inplayRvIndex = 0;
    // The lookup can fail even when the index is below the total. With six offers over all stages
    // and two in this one, index 2 passes the check above but finds nothing. The null is still
    // handed on, so a listener in showInPlayRv has to accept it.
    const InPlayRvInfo* info = GeInPlayRvInfo(inplayRvIndex);
    if (!info) inplayRvIndex = 0;
    if (showInPlayRv) showInPlayRv(info);
    else if (UIPlay* hud = UIPlay::instance()) hud->ShowInPlayRv(info);
}

// --------------------------------------------------------------------------- interstitial

std::string RvManager::InterBlocker() const {
    // The checks run in order and the first that applies names the reason; an empty string at the
    // end means no objection.
    if (GamePlayManager::IsInstance() && GamePlayManager::instance()->currentTutorialType != TutorialType::None)
        return "tutorial";
    if (UIPopup_QuestInfo::GetActive()) return "quest popup";
    if (StageManager::IsScreenOpen("UI_StageClear")) return "stage clear screen";
    if (StageManager::IsInstance() && StageManager::instance()->StageClear()) return "stage cleared";
    if (GameManager::IsInstance() && GameManager::instance()->DebugMode && !GameManager::instance()->InterAdsOn)
        return "debug switch";
    if (CameraController::IsInstance() && CameraController::instance()->GetCameraType() == CameraType::Quest)
        return "quest camera";
    if (!isShowInter) return "request under way";
    if (isBossAppear) return "boss appearing";
    if (engine::Scene* s = engine::Scene::Current())
        for (StageBuild* b : s->FindObjectsOfType<StageBuild>())
            if (b->IsBuilding()) return "building under construction";
    return {};
}

void RvManager::ShowInter() {
    if (!InterBlocker().empty()) return;
    AdsManager* ads = AdsManager::instance();
    if (!ads || !ads->IsInterReady()) return;

    if (UIGlobal* bar = UIGlobal::instance()) bar->ShowInterLoading(true);
    // Time and the flag are set before the request, so an answer that came at once would not be
    // overwritten by them.
    engine::Time::SetTimeScale(0);
    isShowInter = false;
    ads->ShowInter([self = engine::Ref<RvManager>(this)](int) {
        if (UIGlobal* bar = UIGlobal::instance()) bar->ShowInterLoading(false);
        // Whatever the result, time returns to scale 1, not to the scale before the ad. This
        // happens even if the manager has been destroyed meanwhile; the Ref guards only the flag.
        engine::Time::SetTimeScale(1);
        if (RvManager* m = self.Get()) m->isShowInter = true;
    });
}

}  // namespace game
