// The stage's analytics events, in the order a quest lives them, and the tank's deaths.
#include "PlayFixture.h"

#include "game/data/TableDataManager.h"
#include "game/play/Player.h"
#include "game/quest/QuestReward.h"
#include "game/save/UserDataManager.h"
#include "game/services/Analytics.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

namespace playtest {
namespace {

using game::Analytics;
using Params = std::map<std::string, std::string>;

class StageAnalyticsTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        for (auto& [stage, list] : game::TableDataManager::instance()->QuestDatas)
            for (const game::QuestData* q : list) shipped_.push_back(*q);
        stage_->ConnectQuestReports();
    }
    void TearDown() override {
        game::TableDataManager::instance()->SetQuestDatas(shipped_);
        PlayTest::TearDown();
    }
    // Stage `stageNo` plays kill quests with these ids, in this order, each with a fresh record.
    void UseKillQuests(int stageNo, std::vector<int> ids) {
        game::StageManager::instance()->currentStageNo = stageNo;
        game::UserDataManager* ud = game::UserDataManager::instance();
        ud->userData.playStage = stageNo;
        ud->questData.QuestCompleteDatas.clear();
        std::vector<game::QuestData> rows;
        for (size_t i = 0; i < ids.size(); ++i) {
            game::QuestData q;
            q.StageNo = stageNo;
            q.Index = static_cast<int>(i) + 1;
            q.Id = ids[i];
            q.QuestType = game::QuestType::Kill;
            q.QuestGoalType = game::QuestGoalType::Tank;
            q.GoalAmount = 2;
            q.RewardType = game::RewardType::Key;
            q.RewardAmount = 1;
            rows.push_back(q);
            ud->questData.QuestCompleteDatas.push_back({stageNo, ids[i]});
        }
        game::TableDataManager::instance()->SetQuestDatas(std::move(rows));
        Analytics::Memory().Clear();
    }
    // Every event as "kind name k=v ...", to compare whole sequences at a glance.
    static std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& e : Analytics::Memory().Events()) {
            std::string s = e.kind + " " + e.name;
            for (const auto& [k, v] : e.params) s += " " + k + "=" + v;
            out.push_back(s);
        }
        return out;
    }
    std::vector<game::QuestData> shipped_;
};

TEST_F(StageAnalyticsTest, AQuestIsStartedCompletedOnceAndClaimed) {
    UseKillQuests(12, {3, 4});
    stage_->ReportQuest(game::QuestType::Kill, game::QuestGoalType::Tank, 0);  // 1 of 2
    stage_->ReportQuest(game::QuestType::Kill, game::QuestGoalType::Tank, 0);  // goal reached
    stage_->ReportQuest(game::QuestType::Kill, game::QuestGoalType::Tank, 0);  // past the goal
    const game::QuestData* q = game::TableDataManager::instance()->GetCurrentQuestData(12);
    ASSERT_NE(q, nullptr);
    game::QuestReward::Claim(*q, engine::Vec3(0));
    // The publisher's claim names the quest current when it is sent: still the claimed one,
    // since the event goes before the record is marked.
    const std::vector<std::string> want = {
        "design QuestStart:1203",
        "progression Start progression=1203",
        "publisher QuestStart QuestNo=1203",
        "design QuestComplete:1203",
        "progression Fail progression=1203",
        "design QuestGetReward:1203",
        "progression Complete progression=1203",
        "publisher QuestComplete QuestNo=1203",
    };
    EXPECT_EQ(Sent(), want);

    // The next quest's start is reported under its own number.
    Analytics::Memory().Clear();
    stage_->ReportQuest(game::QuestType::Kill, game::QuestGoalType::Tank, 0);
    ASSERT_FALSE(Sent().empty());
    EXPECT_EQ(Sent().front(), "design QuestStart:1204");
}

TEST_F(StageAnalyticsTest, ADeathIsReportedOnlyWhileAQuestIsCurrent) {
    UseKillQuests(12, {3});
    player_->OnDie();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"design PlayerDie:1203", "publisher PlayerDie QuestNo=1203"}));

    UseKillQuests(12, {});  // every quest claimed, or none: no quest to die in
    player_->OnDie();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(StageAnalyticsTest, TheFirstUpgradeEventNamesStageAndType) {
    game::StageManager::instance()->currentStageNo = 7;
    Analytics::Memory().Clear();
    stage_->SendFirstFactoryUpgradeType(game::FactoryUpgradeType::FireSpeed);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"design FactoryUpgradeType:7_FireSpeed",
                                                "publisher FactoryUpgradeType UpgradeType=7_FireSpeed"}));
}

}  // namespace
}  // namespace playtest
