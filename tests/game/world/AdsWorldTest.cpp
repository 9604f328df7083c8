// The ad pacing in the running game: the boot scene's offers, the stage start handing the
// game clock's interstitial checks to the offers manager, and no interstitial while a
// building goes up.
#include "WorldFixture.h"

#include "game/core/TimeManager.h"
#include "game/data/QuestData.h"
#include "game/services/RvManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageBuild.h"
#include "game/ui/UIPopup_Market.h"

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

}  // namespace
}  // namespace worldtest
