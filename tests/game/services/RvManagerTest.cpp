// The offers manager: finding offers, the in-play cycle (order, timing, reset, standing
// still while paused), and the interstitial request with each moment it must not disturb.
#include "AdsFixture.h"

#include "game/camera/CameraController.h"
#include "game/services/RvManager.h"

namespace adstest {
namespace {

using game::AdKind;
using game::InPlayRvInfo;
using game::RewardType;
using game::RvManager;

// Drives the offer manager through the ads fixture and checks what it hands to the play screen,
// and when. SetUp gives it three stage 1 offers, indices 0 to 2, and a callback that records each
// hand-over. The in-play tests start a wait with OnInplayRv or NextInplayRv, step frames with
// RunToNextOffer and then compare the records. The interstitial tests load an ad into the fake,
// call ShowInter and read the recorded shows, the time scale and IsShowInter.
class RvManagerTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        rv = RvManager::instance();
        rv->inplayRvInterval = 30;
        for (int i = 0; i < 3; ++i) rv->inPlayRvInfos.push_back(Offer(1, i));
        rv->showInPlayRv = [this](const InPlayRvInfo* info) {
            // Stage 1, index 2 is recorded as 12. Codes stay distinct only while the indices are
            // below 10, and -1 can't clash with a real offer.
            handed.push_back(info ? info->stageNo * 10 + info->index : -1);
            at.push_back(engine::Time::time());
        };
    }
    static InPlayRvInfo Offer(int stage, int index) {
        InPlayRvInfo i;
        i.stageNo = stage;
        i.index = index;
        i.rewardType = RewardType::Gold;
        return i;
    }
    // Runs until the next offer is handed over (or `limit` seconds pass).
    void RunToNextOffer(float limit = 40) {
        const size_t n = handed.size();
        // Steps one frame at a time, so it stops in the very frame that adds a hand-over. If none
        // comes it returns quietly, and the caller's comparison of handed has to catch that. The
        // default of 40 leaves room beyond the 30 second interval.
        for (float t = 0; t < limit && handed.size() == n; t += kFrame) Run(kFrame);
    }

public:
    RvManager* rv = nullptr;
    std::vector<int> handed;  // stage * 10 + index of each offer handed to the play screen, -1 for none
    // Engine time of each hand-over, entry for entry with handed.
    std::vector<float> at;
};

TEST_F(RvManagerTest, OffersAreFoundByKindAndReward) {
    // The third row repeats kind and reward with a count of 999, so a search that kept the last
    // match would not return 300. The second row would be found for gems if the kind were ignored.
    rv->shopRvInfos = {{game::AdsRewardType::Shop, RewardType::Gold, 300, 600},
                       {game::AdsRewardType::Inplay, RewardType::Gem, 1, 1},  // not a shop offer
                       {game::AdsRewardType::Shop, RewardType::Gold, 999, 1}};
    rv->soldierBadgeRvInfos = {{game::AdsRewardType::Soldier, RewardType::Badge, 5, 1800}};
    ASSERT_NE(rv->GetShopRvInfo(RewardType::Gold), nullptr);
    EXPECT_EQ(rv->GetShopRvInfo(RewardType::Gold)->rewardCount, 300) << "the first match";
    EXPECT_EQ(rv->GetShopRvInfo(RewardType::Gem), nullptr) << "no shop offer for gems: the shop hides it";
    ASSERT_NE(rv->GetSoldierBadgeRvInfo(RewardType::Badge), nullptr);
    EXPECT_EQ(rv->GetSoldierBadgeRvInfo(RewardType::Gold), nullptr);
    // This offer sits at position 3 of the list but has index 0 of stage 2. A lookup of 3 that
    // went by list position would find it, where null is expected.
    rv->inPlayRvInfos.push_back(Offer(2, 0));
    EXPECT_EQ(rv->InplayRvCount(), 4) << "counted over every stage";
    ASSERT_NE(rv->GeInPlayRvInfo(0), nullptr);
    EXPECT_EQ(rv->GeInPlayRvInfo(0)->stageNo, 1) << "only the current stage's offers";
    EXPECT_EQ(rv->GeInPlayRvInfo(3), nullptr);
}

TEST_F(RvManagerTest, InPlayOffersComeInOrderAboutTheIntervalApartAndStartAgain) {
    rv->OnInplayRv();
    RunToNextOffer();
    for (int i = 0; i < 3; ++i) {
        // OnInplayRv gave the first offer and this loop adds three, so the fourth hand-over shows
        // the index going from 2 back to 0.
        rv->NextInplayRv();  // the offer on screen ran out
        RunToNextOffer();
    }
    EXPECT_EQ(handed, (std::vector<int>{10, 11, 12, 10}));
    ASSERT_EQ(at.size(), 4u);
    // The first offer also waits a full interval. This is absolute engine time, so the check
    // relies on the clock standing near zero when the test starts.
    EXPECT_NEAR(at[0], 30, 0.5f);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 30, 0.5f);
}

TEST_F(RvManagerTest, AnIndexWithoutAnOfferInThisStageHidesTheSlotAndResets) {
    // The stage 2 offer raises the total to 4, so the step from index 2 goes to 3 and not back to
    // 0. Stage 1 has no offer 3, hence the null hand-over.
    rv->inPlayRvInfos.push_back(Offer(2, 3));
    rv->inplayRvIndex = 2;
    rv->NextInplayRv();
    RunToNextOffer();
    EXPECT_EQ(handed, std::vector<int>{-1});
    EXPECT_EQ(rv->inplayRvIndex, 0);
}

TEST_F(RvManagerTest, TheInPlayWaitStandsStillWhileTheGameIsPaused) {
    rv->OnInplayRv();
    engine::Time::SetTimeScale(0);
    // Twice the interval, so a wait that ignored the time scale would have ended.
    Run(60);
    EXPECT_TRUE(handed.empty());
    engine::Time::SetTimeScale(1);
    RunToNextOffer();
    EXPECT_EQ(handed, std::vector<int>{10});
}

TEST_F(RvManagerTest, InterstitialsWaitForAQuietMoment) {
    // Each row sets up one blocking condition and clear must undo it fully, or the next row would
    // be blocked for the wrong reason.
    struct Case {
        const char* name;
        std::function<void(RvManagerTest&)> set, clear;
    };
    const Case cases[] = {
        {"tutorial", [](RvManagerTest& t) { t.play->currentTutorialType = game::TutorialType::ShopBoxOpen; },
         [](RvManagerTest& t) { t.play->currentTutorialType = game::TutorialType::None; }},
        {"stage cleared", [](RvManagerTest&) { game::StageManager::instance()->stageClear = true; },
         [](RvManagerTest&) { game::StageManager::instance()->stageClear = false; }},
        {"stage clear screen", [](RvManagerTest&) { game::StageManager::SetScreenOpen("UI_StageClear", true); },
         [](RvManagerTest&) { game::StageManager::SetScreenOpen("UI_StageClear", false); }},
        {"debug switch", [](RvManagerTest& t) { t.gm->DebugMode = true, t.gm->InterAdsOn = false; },
         [](RvManagerTest& t) { t.gm->DebugMode = false, t.gm->InterAdsOn = true; }},
        {"quest camera", [](RvManagerTest&) { game::CameraController::instance()->cameraType = game::CameraType::Quest; },
         [](RvManagerTest&) { game::CameraController::instance()->cameraType = game::CameraType::None; }},
        {"boss appearing", [](RvManagerTest& t) { t.rv->SetBossAppear(true); },
         [](RvManagerTest& t) { t.rv->SetBossAppear(false); }},
        {"pacing", [](RvManagerTest& t) { t.ads->interstitialStartTime = 1e6f; },
         [](RvManagerTest& t) { t.ads->interstitialStartTime = 0; }},
    };
    fake->ready = {AdKind::Interstitial};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*this);
        rv->ShowInter();
        EXPECT_TRUE(fake->shows.empty());
        // A refused request must leave no trace: the manager still accepts requests and the clock
        // still runs.
        EXPECT_TRUE(rv->IsShowInter());
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
        c.clear(*this);
    }
    EXPECT_EQ(rv->InterBlocker(), "");
}

TEST_F(RvManagerTest, OneInterstitialRequestAtATimeAndThePlayGoesOnAfterIt) {
    fake->ready = {AdKind::Interstitial};
    rv->ShowInter();
    EXPECT_EQ(fake->shows, std::vector<AdKind>{AdKind::Interstitial});
    EXPECT_FALSE(rv->IsShowInter());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    // Loads another ad, so the next call can't be turned down merely for want of one.
    fake->ready = {AdKind::Interstitial};
    rv->ShowInter();
    EXPECT_EQ(fake->shows.size(), 1u) << "a second request while the first is open does nothing";
    fake->Displayed(AdKind::Interstitial);
    EXPECT_TRUE(rv->IsShowInter());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    // A failed one lets play go on the same way.
    ads->lastInterstitialShowTime = -100;
    fake->ready = {AdKind::Interstitial};
    rv->ShowInter();
    fake->Failed(AdKind::Interstitial);
    EXPECT_TRUE(rv->IsShowInter());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    // The flag is checked only 1.5 seconds after the failure; the test says nothing about its
    // value before that.
    Run(1.5f);
    EXPECT_FALSE(play->isDamageOff);
}

}  // namespace
}  // namespace adstest
