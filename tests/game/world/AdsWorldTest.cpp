// The ad pacing in the running game: the boot scene's offers, the stage start handing the
// game clock's interstitial checks to the offers manager, and no interstitial while a
// building goes up.
#include "WorldFixture.h"

#include "engine/time/Time.h"
#include "game/core/TimeManager.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"
#include "game/save/UserDataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/LocalAdProvider.h"
#include "game/ui/UIPopup_Revival.h"
#include "game/data/QuestData.h"
#include "game/services/RvManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageBuild.h"
#include "game/ui/UIPopup_Market.h"

#include <memory>

namespace worldtest {
namespace {

using game::RvManager;

class AdsWorldTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        if (HasFatalFailure()) return;
        SidelinePlayer();
    }
    game::QuestData quest_;
};

TEST_F(AdsWorldTest, TheStageStartsTheOffersAndTheClockAsksTheOffersManager) {
    RvManager* rv = RvManager::instance();
    ASSERT_NE(rv, nullptr);
    EXPECT_EQ(rv->InplayRvCount(), 3) << "the boot scene's in-play offers";
    EXPECT_NE(rv->GetShopRvInfo(game::RewardType::Gold), nullptr);
    EXPECT_NE(rv->GetSoldierBadgeRvInfo(game::RewardType::Badge), nullptr);
    ASSERT_TRUE(game::TimeManager::instance()->onInterCheck);
    EXPECT_EQ(rv->inplayRvIndex, 0);
}

TEST_F(AdsWorldTest, NoInterstitialWhileABuildingGoesUp) {
    ReadQuestIntro();
    quest_.QuestType = game::QuestType::Build;
    quest_.QuestGoalType = game::QuestGoalType::Market;
    quest_.GoalAmount = 1;
    stage()->questCurrentData = &quest_;
    stage()->OnBuild();
    game::UIPopup_Market::SetActive(true);
    Run(0.1f);
    game::UIPopup_Market* popup = game::UIPopup_Market::GetInst();
    ASSERT_NE(popup, nullptr);
    popup->Build_OnClick();
    game::StageBuild* market = stage()->Build_Market();
    ASSERT_NE(market, nullptr);
    ASSERT_TRUE(market->IsBuilding());
    RvManager* rv = RvManager::instance();
    EXPECT_EQ(rv->InterBlocker(), "building under construction");
    ASSERT_TRUE(RunUntil([&] { return !market->IsBuilding(); }, 10));
    game::UIPopup_Market::SetActive(false);
    Run(0.1f);
    EXPECT_EQ(rv->InterBlocker(), "");
}

// The revival screen asks for a real video (the ad network of a headless run: it completes
// after a second). Watched, it keeps the oil; given up while the video plays, the video's
// late answer neither revives the tank again nor gives the oil back.
TEST_F(AdsWorldTest, ARevivalVideoPaysOnceWatchedAndNothingOnceTheScreenHasGone) {
    game::LocalAdOptions o;
    o.presentation = game::LocalAdOptions::Presentation::Timer;
    o.headlessSeconds = 1;
    game::AdsManager* ads = game::AdsManager::instance();
    ads->UseProvider(std::make_unique<game::LocalAdProvider>(o));
    game::TimeManager::instance()->onInterCheck = nullptr;  // only the video under test
    struct Case {
        bool giveUpDuringVideo;
        int oilAfter;
    };
    for (Case c : {Case{false, 12}, Case{true, 0}}) {
        SCOPED_TRACE(c.giveUpDuringVideo);
        Run(1);  // the network is up and a video loaded
        game::Player* p = player();
        p->gameObject()->SetActive(true);
        game::UserDataManager* ud = game::UserDataManager::instance();
        ud->AddOil(12 - ud->Oil(), false);
        p->tankHealth->TakeDamage(1e6f, true);
        ASSERT_TRUE(RunUntil([] { return game::UIPopup_Revival::GetActive(); }, 3));
        game::UIPopup_Revival* popup = game::UIPopup_Revival::GetInst();
        popup->Revival_OnClick();
        EXPECT_EQ(ads->Showing(), game::AdKind::Rewarded);
        EXPECT_EQ(engine::Time::timeScale(), 0.f) << "the game stands still under the video";
        if (c.giveUpDuringVideo) popup->Close_OnClick();
        Run(1.5f);
        EXPECT_EQ(ads->Showing(), game::AdKind::None);
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
        EXPECT_FALSE(game::UIPopup_Revival::GetActive());
        EXPECT_EQ(ud->Oil(), c.oilAfter);
        Run(1.5f);
        EXPECT_TRUE(p->gameObject()->activeSelf()) << "the tank is back";
        EXPECT_EQ(ud->Oil(), c.oilAfter);
        EXPECT_FALSE(game::GamePlayManager::instance()->isDamageOff) << "the protection is lifted";
    }
}

}  // namespace
}  // namespace worldtest
