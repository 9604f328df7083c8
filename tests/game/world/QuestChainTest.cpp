// The quest chain on the shipped stage 1: the panel and popup as a player meets them, the
// camera's flight to a quest's target, and the autopilot playing the first quests.
#include "WorldFixture.h"

#include "app/Autopilot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/camera/CameraController.h"
#include "game/data/TableDataManager.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/quest/UIPopup_QuestInfo.h"
#include "game/quest/UI_QuestInfo.h"
#include "game/save/UserDataManager.h"
#include "game/stage/BuildPurchase.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

namespace worldtest {
namespace {

class QuestChainTest : public WorldTest {
protected:
    static game::UIPopup_QuestInfo* Popup() {
        return game::UIPopup_QuestInfo::GetActive() ? game::UIPopup_QuestInfo::GetInst() : nullptr;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    static const game::QuestCompleteData* Record(int id) {
        return game::UserDataManager::instance()->GetQuestCompleteData(1, id);
    }
};

// Which quest is announced again when a stage is loaded: the first one on a fresh stage, the
// crew-box lesson and a boss quest while they are open (a boss shows itself only through the
// announced quest's camera flight, so a boss quest left open at closing must be announced).
TEST(QuestOpeningPopup, AnnouncesTheFirstQuestTheBoxLessonAndAnOpenBossQuest) {
    using game::QuestGoalType;
    using game::QuestType;
    struct Case {
        const char* what;
        QuestType type;
        QuestGoalType goal;
        int index;
        bool complete;
        bool announced;
    };
    const Case cases[] = {
        {"first quest, untouched", QuestType::Build, QuestGoalType::Market, 1, false, true},
        {"tank kill quest in the middle", QuestType::Kill, QuestGoalType::Tank, 5, false, false},
        {"crew-box lesson open", QuestType::GetItem, QuestGoalType::TutoSoldierBox, 9, false, true},
        {"shark quest open", QuestType::Kill, QuestGoalType::BossShark, 20, false, true},
        {"tyrannosaur quest open", QuestType::Kill, QuestGoalType::BossTrex, 20, false, true},
        {"shark quest done, reward waiting", QuestType::Kill, QuestGoalType::BossShark, 20, true, false},
    };
    for (const Case& c : cases) {
        game::QuestData q;
        q.QuestType = c.type;
        q.QuestGoalType = c.goal;
        q.Index = c.index;
        game::QuestCompleteData rec;
        rec.isComplete = c.complete;
        EXPECT_EQ(game::UI_QuestInfo::OpensWithPopup(q, &rec, 1), c.announced) << c.what;
    }
}

// A new player is greeted by the first quest, and after a claim the next one is announced.
TEST_F(QuestChainTest, PanelAndPopupLeadFromOneQuestToTheNext) {
    game::UI_QuestInfo* panel = game::UI_QuestInfo::GetInst();
    ASSERT_NE(panel, nullptr) << "the panel opens with play";
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }, 3.f)) << "the opening popup";
    game::UIPopup_QuestInfo* popup = Popup();
    EXPECT_TRUE(Shown(popup->start));
    EXPECT_FALSE(Shown(popup->complete));
    EXPECT_FALSE(game::StageManager::instance()->CheckPossibleFire()) << "no firing while the quest is read";
    popup->Start_OnClick();
    Run(0.6f);
    EXPECT_NE(Popup(), nullptr) << "still closing";
    Run(0.2f);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(game::StageManager::instance()->CheckPossibleFire());
    EXPECT_TRUE(Shown(panel->questInfo));

    // The market is free: bought, its quest counts once the construction is over.
    ASSERT_EQ(game::BuildPurchase::Buy(game::BuildType::Market, nullptr), game::BuildPurchase::Result::Bought);
    ASSERT_TRUE(RunUntil([] { return Record(1)->isComplete; }, 6.f));
    EXPECT_TRUE(Shown(panel->rewardInfo));
    EXPECT_FALSE(Shown(panel->questInfo));

    panel->GetReward_OnClick();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Shown(Popup()->complete));
    const int gold = game::UserDataManager::instance()->Gold();
    Popup()->RewardGet_OnClick();
    Popup()->RewardGet_OnClick();  // a second tap while it closes pays nothing more
    EXPECT_TRUE(Record(1)->isGetReward);
    Run(3.f);
    EXPECT_EQ(game::UserDataManager::instance()->Gold() - gold, 30) << "quest 1 pays 30 gold, once";
    ASSERT_NE(Popup(), nullptr) << "the next quest is announced";
    EXPECT_EQ(Popup()->questData->Id, 2);
    EXPECT_TRUE(Shown(Popup()->start));
    EXPECT_EQ(panel->completeAmount, 1);
}

TEST_F(QuestChainTest, ClaimingTheLastQuestClearsTheStage) {
    game::UserDataManager* ud = game::UserDataManager::instance();
    for (game::QuestCompleteData& r : ud->questData.QuestCompleteDatas) {
        if (r.stage != 1) continue;
        r.isStart = r.isComplete = true;
        r.isGetReward = r.id != 20;
    }
    game::UI_QuestInfo* panel = game::UI_QuestInfo::GetInst();
    ASSERT_NE(panel, nullptr);
    panel->Refresh();
    Run(0.1f);
    ASSERT_TRUE(Shown(panel->rewardInfo));
    panel->GetReward_OnClick();
    ASSERT_NE(Popup(), nullptr);
    Popup()->RewardGet_OnClick();
    Run(0.05f);
    EXPECT_FALSE(game::StageManager::instance()->stageClear);
    Run(0.1f);
    EXPECT_TRUE(game::StageManager::instance()->stageClear) << "0.1 s after the last claim";
}

TEST_F(QuestChainTest, FlightToAnUnreachableTargetStillReturnsToTheTank) {
    game::CameraController* cam = game::CameraController::instance();
    cam->questLerpTime = 0;  // the camera never gets there
    engine::GameObject* target = game_->scene().CreateGameObject("FarTarget");
    target->transform()->SetPosition({200, 0, 200});
    game::QuestData quest;
    quest.QuestType = game::QuestType::Build;
    quest.QuestGoalType = game::QuestGoalType::Market;
    cam->StartQuestFlight(target->transform(), quest);
    Run(0.9f);
    EXPECT_NE(cam->GetCameraType(), game::CameraType::Quest) << "a second passes first";
    Run(0.3f);
    EXPECT_EQ(cam->GetCameraType(), game::CameraType::Quest);
    Run(3.0f);
    EXPECT_EQ(cam->GetCameraType(), game::CameraType::Quest);
    Run(0.6f);
    EXPECT_EQ(cam->GetCameraType(), game::CameraType::Stop) << "3.5 s of flight at most, then back";
    EXPECT_FALSE(cam->IsQuestFlight());
}

// The autopilot reaches the quest screens only through taps on their buttons.
TEST_F(QuestChainTest, AutopilotTapsThroughTheQuestScreensAndReportsTheClaim) {
    auto* pilot = game_->scene().CreateGameObject("Autopilot")->AddComponent<app::Autopilot>();
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }, 3.f));
    ASSERT_TRUE(RunUntil([] { return Popup() == nullptr; }, 3.f)) << "GO! pressed";
    stage()->TestCompleteQuest();
    ASSERT_TRUE(RunUntil([] { return Record(1)->isGetReward; }, 5.f)) << "claimed through the panel and the popup";
    Run(0.05f);  // the pilot notes a claim on its next frame
    ASSERT_EQ(pilot->summary().quests.size(), 1u);
    EXPECT_EQ(pilot->summary().quests[0].id, 1);
    EXPECT_GT(pilot->summary().quests[0].seconds, 1.5);
    EXPECT_NE(pilot->SummaryJson().find("\"quests\":[{\"stage\":1,\"id\":1"), std::string::npos);
}

TEST_F(QuestChainTest, AutopilotPlaysStageOneThroughTheCrewQuestsAndTheRadar) {
    auto* pilot = game_->scene().CreateGameObject("Autopilot")->AddComponent<app::Autopilot>();
    // Quests 8 and 9 open a crew box and seat the crew member (the two guided lessons), 10
    // builds the radar.
    ASSERT_TRUE(RunUntil([&] { return pilot->summary().quests.size() >= 10; }, 1200.f));
    const auto quests = pilot->summary().quests;
    for (int id = 1; id <= 10; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(quests[id - 1].id, id) << "claimed in chain order";
        ASSERT_NE(Record(id), nullptr);
        EXPECT_TRUE(Record(id)->isGetReward);
    }
    game::UserDataManager* ud = game::UserDataManager::instance();
    EXPECT_TRUE(ud->IsBuildingData("Market"));
    EXPECT_TRUE(ud->IsBuildingData("Factory"));
    EXPECT_TRUE(ud->IsBuildingData("Radar"));
    EXPECT_GE(pilot->summary().soldiersOwned, 1);
    EXPECT_GE(pilot->summary().soldiersEquipped, 1);
    const auto& lessons = ud->tutorialData.TutorialDatas;
    EXPECT_EQ(lessons.size(), 2u) << "both lessons seen";
    EXPECT_EQ(game::GamePlayManager::instance()->currentTutorialType, game::TutorialType::None) << "and over";
}

}  // namespace
}  // namespace worldtest
