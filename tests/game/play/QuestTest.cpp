// The quest chain on a bare stage: how reports become progress, which enemies carry the
// quest's markers, the order quests are claimed in, and quests the stage cannot serve.
#include "PlayFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/data/TableDataManager.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyPrison.h"
#include "game/play/Player.h"
#include "game/quest/QuestManager.h"
#include "game/quest/QuestReward.h"
#include "game/quest/QuestRules.h"
#include "game/save/UserDataManager.h"
#include "game/services/Analytics.h"
#include "game/stage/Stage.h"
#include "game/stage/StageBuild.h"
#include "game/stage/StageManager.h"
#include "game/ui/AddTargetInticatorCanvas.h"

#include <functional>

namespace playtest {
namespace {

using game::QuestGoalType;
using game::QuestType;

// Index is the quest's place in the chain, while Id names its saved record and its analytics
// events. Tests that don't look at the payout leave the reward at its default of 10 gold.
game::QuestData Row(int stage, int index, int id, QuestType type, QuestGoalType goal, int level, int amount,
                    game::RewardType reward = game::RewardType::Gold, int rewardAmount = 10) {
    game::QuestData q;
    q.StageNo = stage;
    q.Index = index;
    q.Id = id;
    q.QuestType = type;
    q.QuestGoalType = goal;
    q.GoalLevel = level;
    q.GoalAmount = amount;
    q.RewardType = reward;
    q.RewardAmount = rewardAmount;
    return q;
}

// The quest table belongs to a singleton that outlives a single test, so the fixture keeps a copy
// of the shipped rows and puts them back in TearDown(). Without that, later tests would run on the
// rows of whichever test came before.
class QuestTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // The table hands out pointers to its rows. Copying the rows by value keeps them usable
        // after UseQuests() has replaced the table's contents.
        for (auto& [stage, list] : game::TableDataManager::instance()->QuestDatas)
            for (const game::QuestData* q : list) shipped_.push_back(*q);
        ud_ = game::UserDataManager::instance();
        // The recorded events are shared between tests too. Clearing them lets a test compare
        // DesignIds() from its first entry.
        game::Analytics::Memory().Clear();
        // With the reports connected, a kill or a soldier level-up reaches the quest records
        // without the test calling CheckQuest() itself.
        stage_->ConnectQuestReports();
    }
    void TearDown() override {
        game::TableDataManager::instance()->SetQuestDatas(shipped_);
        PlayTest::TearDown();
    }
    // The play stage's chain becomes `rows`, each with a fresh record.
    void UseQuests(std::vector<game::QuestData> rows, int stageNo = 1) {
        // The stage number is set in both the stage manager and the saved user data, because the
        // two are separate copies. Record() looks records up under the stage manager's number, so
        // it has to match the rows' StageNo.
        game::StageManager::instance()->currentStageNo = stageNo;
        ud_->userData.playStage = stageNo;
        ud_->questData.QuestCompleteDatas.clear();
        // The records are built from the rows before the rows are moved into the table. Only stage
        // and id are given, so progress and flags start at their defaults.
        for (const auto& q : rows) ud_->questData.QuestCompleteDatas.push_back({q.StageNo, q.Id});
        game::TableDataManager::instance()->SetQuestDatas(std::move(rows));
    }
    // The lookup result is dereferenced unchecked, so the id must be one that UseQuests() gave a
    // record on the current stage.
    const game::QuestCompleteData& Record(int id) { return *ud_->GetQuestCompleteData(game::StageManager::instance()->currentStageNo, id); }
    // The design events sent since set-up, by id.
    static std::vector<std::string> DesignIds() {
        std::vector<std::string> ids;
        for (const auto& e : game::Analytics::Memory().Events())
            if (e.kind == "design") ids.push_back(e.name);
        return ids;
    }
    static bool Marked(game::Enemy* e) { return e->GetComponent<game::AddTargetInticatorCanvas>() != nullptr; }

    std::vector<game::QuestData> shipped_;
    game::UserDataManager* ud_ = nullptr;
};

// Every row of the value table: what one report is worth for each kind of quest.
TEST_F(QuestTest, ReportValueFollowsTheQuestKind) {
    // The saved levels all differ from the 9 that the upgrade rows report, so a result of 3, 2, 4
    // or 5 can only have come from the save.
    ud_->factoryData = {3, 2, 1, 5, 4};  // hp, damage, fire speed, cargo, speed
    ud_->RefreshFactoryUpgradeLevel();
    ud_->radarData.level = 2;
    // The third number is the soldier's level. With a goal level of 5, the levels 5, 6 and 4 give
    // a count of 2: reaching or passing the goal counts.
    ud_->soldierData.SoldierDatas = {{1, 1, 5}, {2, 2, 6}, {3, 3, 4}};
    struct Case {
        QuestType type;
        QuestGoalType goal;
        int goalLevel, reported, expected;
        bool marketBuilt = false;
    };
    const Case cases[] = {
        {QuestType::Upgrade, QuestGoalType::Hp, 0, 9, 3},
        {QuestType::Upgrade, QuestGoalType::Damage, 0, 9, 2},
        {QuestType::Upgrade, QuestGoalType::Speed, 0, 9, 4},
        {QuestType::Upgrade, QuestGoalType::Cargo, 0, 9, 5},
        {QuestType::Upgrade, QuestGoalType::Radar, 0, 9, 2},
        {QuestType::Upgrade, QuestGoalType::Tank, 0, 9, 0},
        {QuestType::Kill, QuestGoalType::Tank, 3, 2, 0},
        {QuestType::Kill, QuestGoalType::Tank, 3, 3, 1},
        {QuestType::Kill, QuestGoalType::Vehicle, 2, 1, 0},  // vehicles report 1, not a level
        {QuestType::Kill, QuestGoalType::Prison, 1, 1, 1},
        {QuestType::Build, QuestGoalType::Market, 0, 0, 0},
        {QuestType::Build, QuestGoalType::Market, 0, 0, 1, true},  // it stands, whoever reports
        {QuestType::Build, QuestGoalType::Factory, 0, 1, 1},
        {QuestType::Build, QuestGoalType::Repair, 0, 1, 1},
        {QuestType::LevelUp, QuestGoalType::Soldier, 5, 0, 2},
        {QuestType::LevelUp, QuestGoalType::Hp, 5, 7, 0},
        {QuestType::GetItem, QuestGoalType::Gold, 0, 25, 25},
        {QuestType::SellItem, QuestGoalType::Oil, 0, 20, 20},
        {QuestType::Equip, QuestGoalType::Soldier, 0, 1, 1},
        {QuestType::None, QuestGoalType::Hp, 0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type) + "/" + engine::EnumName(c.goal) + " reported " + std::to_string(c.reported));
        // Buildings are cleared for each row, so the market built for one case can't count in the
        // next.
        ud_->buildingData.StageBuildingDatas.clear();
        if (c.marketBuilt) ud_->SetBuildingData(game::BuildType::Market);
        const game::QuestData q = Row(1, 1, 1, c.type, c.goal, c.goalLevel, 10);
        // The goal amount is 10 in every row, yet 25 reported gold is worth 25: the value is not
        // capped at the goal.
        EXPECT_EQ(game::QuestRules::CheckValue(q, c.reported, *ud_), c.expected);
    }
}

TEST_F(QuestTest, KillsCountOnlyTheGoalKindAtTheGoalLevel) {
    UseQuests({Row(1, 1, 1, QuestType::Kill, QuestGoalType::Tank, 3, 5)});
    struct Kill {
        game::EnemyType type;
        int level;
        int progress;  // after this kill
    };
    // A kill counts at the goal level or above, so the tanks of level 3 and 7 raise the progress.
    // The robot and the turret are above level 3 but are the wrong kind, and they leave it
    // unchanged.
    const Kill kills[] = {{game::EnemyType::Tank, 2, 0}, {game::EnemyType::Tank, 3, 1}, {game::EnemyType::Robot, 5, 1},
                          {game::EnemyType::FacilityTurret, 4, 1}, {game::EnemyType::Tank, 7, 2}};
    float x = 3;
    for (const Kill& k : kills) {
        game::Enemy* e = MakeEnemy({x += 2, 0, 0}, k.type);
        // The level has to be set before OnDie(), which is where the kill is reported.
        e->enemyInfo.level = k.level;
        e->OnDie();
        EXPECT_EQ(Record(1).completeGoalAmount, k.progress) << engine::EnumName(k.type) << " level " << k.level;
    }
    EXPECT_FALSE(Record(1).isComplete);
    EXPECT_TRUE(Record(1).isStart);
}

// Progress is counted afresh from the saved soldiers and not raised by one per report. A single
// level-up takes it from 0 to 2, because soldier 3 was already at level 5 when soldier 1 joined
// it.
TEST_F(QuestTest, SoldierLevelUpsCompleteTheTrainingQuest) {
    UseQuests({Row(1, 1, 1, QuestType::LevelUp, QuestGoalType::Soldier, 5, 2)});
    ud_->soldierData.SoldierDatas = {{1, 1, 4}, {2, 2, 4}, {3, 3, 5}};
    ud_->LevelUpSoldier(1);
    EXPECT_EQ(Record(1).completeGoalAmount, 2);
    EXPECT_TRUE(Record(1).isComplete) << "two soldiers at level 5";
}

// An upgrade quest is a level reached: it completes the moment the level is there and falls
// back when a later report finds a lower level.
TEST_F(QuestTest, UpgradeQuestFollowsTheSavedLevel) {
    UseQuests({Row(1, 1, 1, QuestType::Upgrade, QuestGoalType::Hp, 0, 4)});
    // The goal is level 4. Progress stores the level itself, so it reads 6 when the goal is passed
    // and drops to 2 afterwards, which also takes the completion back.
    const std::pair<int, bool> steps[] = {{1, false}, {4, true}, {6, true}, {2, false}};
    for (auto [level, complete] : steps) {
        ud_->factoryData.hpLevel = level;
        ud_->RefreshFactoryUpgradeLevel();
        // The reported 0 plays no part for an upgrade quest; the level is read from the saved
        // data.
        stage_->CheckQuest(0, true);
        EXPECT_EQ(Record(1).completeGoalAmount, level);
        EXPECT_EQ(Record(1).isComplete, complete) << "hp level " << level;
    }
    // The goal-reached event is sent once, however often the level is reached again.
    int reached = 0;
    // Stage 1 and id 1 make the event number 101. The goal is met at both level 4 and level 6, so
    // an event sent on every check would be counted twice.
    for (const std::string& id : DesignIds()) reached += id == "QuestComplete:101";
    EXPECT_EQ(reached, 1);
}

TEST_F(QuestTest, FourNearestMatchingEnemiesCarryMarkersAfterEachRefresh) {
    UseQuests({Row(1, 1, 1, QuestType::Kill, QuestGoalType::Tank, 2, 5)});
    std::vector<game::Enemy*> tanks;
    for (int i = 0; i < 10; ++i) {
        // The tanks stand at x = 4, 8, 12 and so on up to 40, so index order is also distance
        // order from the origin.
        tanks.push_back(MakeEnemy({4.f + 4.f * i, 0, 0}));
        tanks.back()->enemyInfo.level = 2;
    }
    // These three stand at x = 1, 2 and 3, closer than any tank that qualifies. Picking by
    // distance alone would give them three of the four markers.
    game::Enemy* dead = MakeEnemy({1, 0, 0});
    dead->enemyInfo.level = 2;
    dead->isDie = true;
    game::Enemy* low = MakeEnemy({2, 0, 0});
    low->enemyInfo.level = 1;
    game::Enemy* robot = MakeEnemy({3, 0, 0}, game::EnemyType::Robot);
    robot->enemyInfo.level = 3;
    // They also go into the stage's list ahead of the tanks, so taking the first entries in list
    // order would fail as well.
    for (game::Enemy* e : {dead, low, robot}) stage_->enemyList.emplace_back(e);
    for (game::Enemy* e : tanks) stage_->enemyList.emplace_back(e);

    auto marked = [&] {
        std::vector<int> at;
        for (size_t i = 0; i < tanks.size(); ++i)
            if (Marked(tanks[i])) at.push_back(static_cast<int>(i));
        return at;
    };
    game::QuestManager* qm = game::QuestManager::instance();
    qm->SetQuestTarget();
    Run(0.04f);
    EXPECT_EQ(marked(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(Marked(dead) || Marked(low) || Marked(robot));
    EXPECT_TRUE(qm->IsEnemyCheckTime());

    // The tank drives to the far end: the next refresh re-picks by distance.
    player_->transform()->SetPosition({40, 0, 0});
    // SetQuestTarget() is not called again: the refresh has to come from the running frames within
    // these 5.2 seconds. From x = 40 the nearest tanks are those at 40, 36, 32 and 28, which are
    // indices 9 down to 6.
    Run(5.2f);
    EXPECT_EQ(marked(), (std::vector<int>{6, 7, 8, 9}));
    // Four and not eight: the markers of the first pick were dropped when the new ones were set.
    EXPECT_EQ(qm->targetInticators.size(), 4u);
}

TEST_F(QuestTest, ClaimsFollowTheIndexOrderAndPayTheReward) {
    // The rows are listed with indices 2, 1, 3 and ids 7, 9, 4. The expected order 9, 7, 4
    // therefore matches the index and neither the table order nor ascending ids.
    UseQuests({Row(1, 2, 7, QuestType::GetItem, QuestGoalType::Gold, 0, 5, game::RewardType::Gold, 30),
               Row(1, 1, 9, QuestType::GetItem, QuestGoalType::Oil, 0, 5, game::RewardType::Key, 2),
               Row(1, 3, 4, QuestType::SellItem, QuestGoalType::Oil, 0, 5, game::RewardType::Badge, 3)});
    auto* tables = game::TableDataManager::instance();
    struct Step {
        int id;
        std::function<int()> paid;
        int amount;
    };
    // Each step reads its own currency, so a reward paid in the wrong one shows up as a difference
    // of 0.
    const Step order[] = {{9, [&] { return ud_->Key(); }, 2}, {7, [&] { return ud_->Gold(); }, 30},
                          {4, [&] { return ud_->Badge(); }, 3}};
    for (const Step& s : order) {
        const game::QuestData* q = tables->GetCurrentQuestData(1);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->Id, s.id);
        stage_->TestCompleteQuest();
        ASSERT_TRUE(Record(s.id).isComplete);
        // The balance is read after completion and before the claim, so the difference is what
        // Claim() itself paid.
        const int before = s.paid();
        game::QuestReward::Claim(*q, engine::Vec3(0));
        EXPECT_EQ(s.paid() - before, s.amount) << "quest " << s.id;
        EXPECT_TRUE(Record(s.id).isGetReward);
    }
    // Once every quest is claimed the chain has no current quest, and callers get null.
    EXPECT_EQ(tables->GetCurrentQuestData(1), nullptr);
    EXPECT_EQ(ud_->QuestCompleteCount(1), 3);
    const std::vector<std::string> firstQuest = {"QuestStart:109", "QuestComplete:109", "QuestGetReward:109"};
    const std::vector<std::string> sent = DesignIds();
    // The size is asserted first because the loop indexes into the list. Only the first quest's
    // three events are compared; 109 is stage 1 with id 9.
    ASSERT_GE(sent.size(), 3u);
    for (size_t i = 0; i < firstQuest.size(); ++i) EXPECT_EQ(sent[i], firstQuest[i]);
}

TEST_F(QuestTest, CameraTargetOfANewQuest) {
    auto building = [&](game::BuildType type, const engine::Vec3& at) {
        engine::GameObject* go = scene_->CreateGameObject(engine::EnumName(type), stage_->transform());
        go->transform()->SetPosition(at);
        auto* b = go->AddComponent<game::StageBuild>();
        b->buildType = type;
        return b;
    };
    game::StageBuild* market = building(game::BuildType::Market, {10, 0, 0});
    stage_->build_Market.Reset(market);
    game::StageBuild* farRepair = building(game::BuildType::Repair, {30, 0, 0});
    game::StageBuild* nearRepair = building(game::BuildType::Repair, {-8, 0, 0});
    // The far repair shop comes first in the list, so returning the first entry would fail. The
    // near one is 8 units from the origin, the far one 30.
    stage_->stageRepairBuildList = {engine::Ref(farRepair), engine::Ref(nearRepair)};

    UseQuests({Row(1, 1, 1, QuestType::SellItem, QuestGoalType::Oil, 0, 20)});
    // The first call uses up the hint, which is why the same question gets null on the next line.
    // The order of these two checks matters.
    EXPECT_EQ(stage_->QuestTarget(), market->transform()) << "the first oil sale is shown the market";
    EXPECT_EQ(stage_->QuestTarget(), nullptr) << "later ones find their own way";

    UseQuests({Row(1, 1, 2, QuestType::Build, QuestGoalType::Repair, 0, 1)});
    EXPECT_EQ(stage_->QuestTarget(), nearRepair->transform());
    UseQuests({Row(1, 1, 3, QuestType::Build, QuestGoalType::Radar, 0, 1)});
    EXPECT_EQ(stage_->QuestTarget(), nullptr) << "no radar on this stage";
    UseQuests({Row(1, 1, 4, QuestType::Kill, QuestGoalType::Tank, 0, 1)});
    EXPECT_EQ(stage_->QuestTarget(), nullptr) << "enemy kill quests have no single target";
}

TEST_F(QuestTest, QuestNumberCombinesStageAndId) {
    // The event number is the stage times 100 plus the id: 12 * 100 + 3 = 1203. Stage 12 is passed
    // twice because the row and the stage being played must agree for the record to be found.
    UseQuests({Row(12, 1, 3, QuestType::Kill, QuestGoalType::Tank, 1, 5)}, 12);
    stage_->CheckQuest(1, false);
    stage_->CheckQuest(1, false);
    ASSERT_EQ(DesignIds(), std::vector<std::string>{"QuestStart:1203"}) << "started once";
}

// Goals naming something the stage lacks: no marker, one log line, and the test button
// still completes the quest so the chain can go on.
TEST_F(QuestTest, QuestWithoutItsObjectOnTheStageStaysReachable) {
    struct Case {
        QuestType type;
        QuestGoalType goal;
    };
    int id = 10;
    // The id goes up with each round, so every case is a quest not reported before, and the log
    // capture inside the loop counts that round alone.
    for (Case c : {Case{QuestType::Build, QuestGoalType::Market}, Case{QuestType::Kill, QuestGoalType::Prison},
                   Case{QuestType::Upgrade, QuestGoalType::Radar}}) {
        SCOPED_TRACE(engine::EnumName(c.goal));
        UseQuests({Row(1, 1, ++id, c.type, c.goal, 0, 1)});
        engine::LogCapture log;
        game::QuestManager* qm = game::QuestManager::instance();
        qm->SetQuestTarget();
        // The second call repeats the failed search on purpose: the count below must still be 1.
        qm->SetQuestTarget();
        EXPECT_TRUE(qm->targetInticators.empty());
        EXPECT_EQ(log.Count("quest target null"), 1) << "reported once";
        stage_->TestCompleteQuest();
        // Completing by the test button works for the build and kill quests. The upgrade quest
        // stays open because its progress is the saved radar level, whatever is reported.
        EXPECT_EQ(Record(id).isComplete, c.type != QuestType::Upgrade) << "an upgrade still needs its level";
    }
    // With the prison there, it is what the quest marks.
    UseQuests({Row(1, 1, 2, QuestType::Kill, QuestGoalType::Prison, 0, 1)});
    // The prison is created after the quest is set and before the search, so this SetQuestTarget()
    // call is the one that finds it.
    game::EnemyPrison* prison = MakePrison({5, 0, 0});
    game::QuestManager::instance()->SetQuestTarget();
    EXPECT_NE(prison->GetComponent<game::AddTargetInticatorCanvas>(), nullptr);
}

TEST_F(QuestTest, SavedQuestsTheTableLacksAreKeptIgnoredAndReportedOnce) {
    UseQuests({Row(1, 1, 1, QuestType::Kill, QuestGoalType::Tank, 1, 1)});
    // A record for id 77, which the table above doesn't contain, with progress 3 and all its flags
    // set, as if it had been finished and claimed.
    game::QuestCompleteData gone{1, 77, 3, true, true, true};
    ud_->questData.QuestCompleteDatas.push_back(gone);
    ud_->SaveQuestData();
    engine::LogCapture log;
    // Loading twice checks two things at once: the unknown record survives a reload, and it is
    // logged on the first load only.
    ud_->LoadDatas();
    ud_->LoadDatas();
    ASSERT_NE(ud_->GetQuestCompleteData(1, 77), nullptr) << "kept";
    EXPECT_EQ(ud_->QuestCompleteCount(1), 0) << "a claimed quest the table lacks does not bring the clear nearer";
    EXPECT_EQ(log.Count("1:77"), 1);
    // The claimed record doesn't disturb the chain either: the quest that is in the table is still
    // the current one.
    EXPECT_EQ(game::TableDataManager::instance()->GetCurrentQuestData(1)->Id, 1);
}

}  // namespace
}  // namespace playtest
