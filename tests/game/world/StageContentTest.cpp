// Every shipped stage as the game finds it when it builds one: the objects Stage.Init looks
// for, four areas with walls, the buildings, spawn points of every kind with levels the
// enemy table knows, closed truck routes, ids that key save records only once, and a quest
// chain whose targets stand in areas that are open when each quest asks for them.
#include "app/GameApp.h"
#include "engine/nav/NavMeshGraph.h"
#include "engine/path/BezierPath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/data/CSVReader.h"
#include "game/data/TableDataManager.h"
#include "game/fx/ShaderControl.h"
#include "game/play/Player.h"
#include "game/stage/Stage.h"
#include "game/stage/StageBoss.h"
#include "game/stage/StageBuild.h"
#include "game/stage/StageEnemy.h"
#include "game/stage/StageEnemyFacility.h"
#include "game/stage/StageGroup.h"
#include "game/stage/StagePrison.h"
#include "game/stage/StageSupplyBox.h"
#include "game/stage/StageVehicle.h"
#include "game/stage/StageWall.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

// One thing a quest can ask for, where it stands.
struct Target {
    // Number of the StageGroup the target stands under, or 0 when GroupOf finds none. A 0 passes
    // the open-group check at every radar level.
    int group;
    QuestGoalType kind;
    // Compared with GoalLevel for Kill quests only. Boxes and repair sites carry a filler 1.
    int level;
};

// Group g is open while g <= radar level + 1, and only an "Upgrade Radar" quest raises the
// radar. Returns, for every quest that cannot be done with the targets of the open groups,
// its index.
std::vector<int> QuestsWithoutTargets(const std::vector<Target>& targets, const std::vector<QuestData>& chain) {
    std::vector<int> missing;
    // Level 0 opens group 1 only, so the first quests must find all their targets there.
    int radar = 0;
    for (const QuestData& q : chain) {
        const bool kill = q.QuestType == QuestType::Kill;
        const bool box = q.QuestType == QuestType::GetItem && q.QuestGoalType == QuestGoalType::SupplyBox;
        const bool repair = q.QuestType == QuestType::Build && q.QuestGoalType == QuestGoalType::Repair;
        if (kill || box || repair) {
            const bool boss = q.QuestGoalType == QuestGoalType::BossShark || q.QuestGoalType == QuestGoalType::BossBear ||
                              q.QuestGoalType == QuestGoalType::BossTrex;
            // One boss or one repair site is enough whatever GoalAmount says; the other kinds need
            // GoalAmount separate targets.
            const int need = boss || repair ? 1 : q.GoalAmount;
            // Targets are counted, not used up, so two quests for the same kind may both count the
            // same marker. A target above the goal level counts as well.
            int found = 0;
            for (const Target& t : targets)
                found += t.group <= radar + 1 && t.kind == q.QuestGoalType && (!kill || t.level >= q.GoalLevel);
            if (found < need) missing.push_back(q.Index);
        }
        // The radar rises after the quest's own check, so an upgrade helps only the quests that
        // follow it. Taking the maximum keeps a later quest with a smaller GoalAmount from closing
        // groups again.
        if (q.QuestType == QuestType::Upgrade && q.QuestGoalType == QuestGoalType::Radar)
            radar = std::max(radar, q.GoalAmount);
    }
    return missing;
}

// Builds a quest row with just the fields QuestsWithoutTargets reads and leaves the images and the
// text empty. Designated initializers must keep the order in which QuestData declares its members.
QuestData Quest(int index, QuestType type, QuestGoalType goal, int level, int amount) {
    return {.Index = index, .QuestType = type, .QuestGoalType = goal, .QuestImage = {}, .GoalLevel = level,
            .GoalAmount = amount, .RewardImage = {}, .Desc = {}};
}

// Tests the checker itself on hand-made targets, so that an empty result for a shipped stage can
// be relied on to mean something.
TEST(QuestReach, AQuestIsShortOfTargetsWhenTheyStandBehindAClosedWallOrBelowItsLevel) {
    // Towers before the radar upgrade, then a boss once the radar stands at 2.
    const std::vector<QuestData> chain = {Quest(1, QuestType::Kill, QuestGoalType::FacilityTurret, 2, 2),
                                          Quest(2, QuestType::Upgrade, QuestGoalType::Radar, 0, 2),
                                          Quest(3, QuestType::Kill, QuestGoalType::BossShark, 1, 1)};
    struct Case {
        const char* name;
        std::vector<Target> targets;
        std::vector<int> missing;
    };
    // In the first case both towers are in group 1 at level 2 or more, which gives the 2 needed at
    // radar 0; the upgrade to 2 then opens groups up to 3, where the boss stands. Moving a tower
    // to group 2 fails 2 <= 0 + 1 and leaves 1 of 2, as does a tower of level 1. A boss in group 4
    // fails 4 <= 2 + 1, so quest 3 is reported.
    const Case cases[] = {
        {"both towers and the boss reachable",
         {{1, QuestGoalType::FacilityTurret, 2}, {1, QuestGoalType::FacilityTurret, 3}, {3, QuestGoalType::BossShark, 1}},
         {}},
        {"a tower behind the first wall",
         {{1, QuestGoalType::FacilityTurret, 2}, {2, QuestGoalType::FacilityTurret, 2}, {3, QuestGoalType::BossShark, 1}},
         {1}},
        {"a tower below the goal level",
         {{1, QuestGoalType::FacilityTurret, 1}, {1, QuestGoalType::FacilityTurret, 2}, {3, QuestGoalType::BossShark, 1}},
         {1}},
        {"the boss in an area the radar never opens",
         {{1, QuestGoalType::FacilityTurret, 2}, {1, QuestGoalType::FacilityTurret, 2}, {4, QuestGoalType::BossShark, 1}},
         {3}},
    };
    for (const Case& c : cases) EXPECT_EQ(QuestsWithoutTargets(c.targets, chain), c.missing) << c.name;
}

// Translates a marker's enemy type into the goal a Kill quest names. A type without a case becomes
// Hp, so it never counts toward one of the goals listed here.
QuestGoalType GoalOf(EnemyType t) {
    switch (t) {
        case EnemyType::Tank: return QuestGoalType::Tank;
        case EnemyType::FacilityTurret: return QuestGoalType::FacilityTurret;
        case EnemyType::Robot: return QuestGoalType::Robot;
        case EnemyType::Vehicle: return QuestGoalType::Vehicle;
        case EnemyType::Prison: return QuestGoalType::Prison;
        default: return QuestGoalType::Hp;
    }
}

// Each boss type has its own goal, so a quest for one boss is not met by another.
QuestGoalType GoalOf(BossType t) {
    switch (t) {
        case BossType::Shark: return QuestGoalType::BossShark;
        case BossType::Bear: return QuestGoalType::BossBear;
        case BossType::Trex: return QuestGoalType::BossTrex;
        default: return QuestGoalType::Hp;
    }
}

// Looks up the hierarchy from the marker, so a marker belongs to the group it is nested under,
// wherever it stands in the world.
int GroupOf(const Component* c) {
    const StageGroup* g = c->gameObject()->GetComponentInParent<StageGroup>();
    return g ? g->groupNo : 0;
}

// Stops at the first id that cannot be inserted a second time. An empty list counts as unique,
// which is why callers check for emptiness separately. T has to be spelled out at the call,
// because it cannot be deduced from a lambda passed as the function pointer.
template <class T> bool Unique(const std::vector<T*>& markers, int (*id)(const T*)) {
    std::set<int> seen;
    for (const T* m : markers)
        if (!seen.insert(id(m)).second) return false;
    return true;
}

class StageContent : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterAllTypes();
        Resources::SetRoot(TANK_ASSETS_DIR);
        Template::ClearCache();
        scene_ = std::make_unique<Scene>();  // the table reader lives in a scene
        CSVReader::ResetForTests();
        CSVReader::instance()->readPath = CSVReader::ReadPath::Desktop;
        // The flag is checked straight after the call with no frame run between, so the load has
        // to finish before LoadGameTable returns.
        bool finished = false;
        tables_.LoadGameTable([&] { finished = true; });
        ASSERT_TRUE(finished) << tables_.LastError();
    }
    // The scene goes before the reader is reset, so the next test starts with neither.
    void TearDown() override {
        scene_.reset();
        CSVReader::ResetForTests();
    }

    TableDataManager tables_;
    std::unique_ptr<Scene> scene_;
};

TEST_F(StageContent, ThePlaySceneListsTheThreeStagesInOrder) {
    std::ifstream in(std::string(TANK_ASSETS_DIR) + "/Resources/Scenes/game.json");
    // The scene file is read as plain JSON and no scene is built from it. A missing or malformed
    // file makes parse throw, which fails the test.
    const nlohmann::json scene = nlohmann::json::parse(in);
    nlohmann::json list;
    // Only direct children of the scene root are searched. If the StageManager sat deeper, the
    // list would stay null and the comparison below would fail.
    for (const auto& node : scene["children"])
        for (const auto& c : node.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "StageManager") list = c["stageList"];
    // Array comparison is ordered, so swapping two stages fails too.
    EXPECT_EQ(list, nlohmann::json({"Prefab/Stage/Stage_1", "Prefab/Stage/Stage_2", "Prefab/Stage/Stage_3"}));
}

TEST_F(StageContent, EveryStageHasWhatItsBuildAndItsQuestChainNeed) {
    // Indexed by stage number minus one: stage 1 has the Shark, stage 3 the Trex.
    const BossType bosses[] = {BossType::Shark, BossType::Bear, BossType::Trex};
    for (int stageNo = 1; stageNo <= 3; ++stageNo) {
        SCOPED_TRACE("stage " + std::to_string(stageNo));
        // Init is not called on the stage, so the checks below read the markers themselves and not
        // enemies spawned from them.
        GameObject* root = Instantiate(Template::Load("Prefab/Stage/Stage_" + std::to_string(stageNo)));
        ASSERT_NE(root, nullptr);
        EXPECT_NE(root->GetComponent<Stage>(), nullptr);
        EXPECT_NE(root->GetComponentInChildren<Player>(true), nullptr);
        EXPECT_NE(root->GetComponentInChildren<NavMeshGraph>(true), nullptr);
        EXPECT_NE(root->GetComponentInChildren<ShaderControl>(true), nullptr);

        std::set<int> groupNos;
        for (StageGroup* g : root->GetComponentsInChildren<StageGroup>(true)) {
            groupNos.insert(g->groupNo);
            // The wall is dereferenced on the next line, so a missing one has to end the test
            // here. That also leaves the later stages unchecked.
            ASSERT_NE(g->groupWall.Get(), nullptr) << "group " << g->groupNo;
            EXPECT_NE(g->groupWall->GetComponent<StageWall>(), nullptr) << "group " << g->groupNo;
        }
        // A set hides repeats: this proves that the numbers 1 to 4 occur and no others, not that
        // each occurs once.
        EXPECT_EQ(groupNos, (std::set<int>{1, 2, 3, 4}));

        // Filled by each block of markers below and compared with the quest chain once, at the end
        // of the stage.
        std::vector<Target> targets;
        std::set<BuildType> builds;
        for (StageBuild* b : root->GetComponentsInChildren<StageBuild>(true)) {
            builds.insert(b->buildType);
            // Repair is the only building a quest needs to find in the stage, so the others are
            // checked for presence alone.
            if (b->buildType == BuildType::Repair) targets.push_back({GroupOf(b), QuestGoalType::Repair, 1});
        }
        EXPECT_EQ(builds, (std::set<BuildType>{BuildType::Market, BuildType::Factory, BuildType::Radar, BuildType::Repair}));

        // Tanks, trucks and prisons take their stats from the table: their levels need rows.
        auto hasRow = [&](EnemyType t, int level) { return tables_.GetEnemyData(stageNo, t, level) != nullptr; };
        std::set<EnemyType> enemyKinds;
        int towers = 0;
        for (StageEnemy* e : root->GetComponentsInChildren<StageEnemy>(true)) {
            const EnemyInfo& info = e->enemyInfo;
            enemyKinds.insert(info.enemyType);
            towers += info.enemyType == EnemyType::FacilityTurret;
            // Towers and robots are not looked up in the table, but they still become targets with
            // the level their marker gives.
            if (info.enemyType == EnemyType::Tank) {
                EXPECT_TRUE(hasRow(EnemyType::Tank, info.level)) << e->gameObject()->name() << " level " << info.level;
            }
            targets.push_back({GroupOf(e), GoalOf(info.enemyType), info.level});
        }
        EXPECT_EQ(enemyKinds, (std::set<EnemyType>{EnemyType::Tank, EnemyType::FacilityTurret, EnemyType::Robot}));
        // Only the totals are compared; where the facility markers stand is not checked.
        EXPECT_EQ(static_cast<int>(root->GetComponentsInChildren<StageEnemyFacility>(true).size()), towers)
            << "a facility marker beside every cannon tower";

        auto boxes = root->GetComponentsInChildren<StageSupplyBox>(true);
        EXPECT_FALSE(boxes.empty());
        // Ids must differ across the whole stage, not just within one group.
        EXPECT_TRUE(Unique<StageSupplyBox>(boxes, [](const StageSupplyBox* m) { return m->supplyBoxInfo.id; }));
        for (StageSupplyBox* b : boxes) targets.push_back({GroupOf(b), QuestGoalType::SupplyBox, 1});

        auto trucks = root->GetComponentsInChildren<StageVehicle>(true);
        EXPECT_FALSE(trucks.empty());
        EXPECT_TRUE(Unique<StageVehicle>(trucks, [](const StageVehicle* m) { return m->id; }));
        for (StageVehicle* v : trucks) {
            EXPECT_TRUE(hasRow(EnemyType::Vehicle, v->vehicleInfo.level)) << "truck " << v->id;
            // The route is looked for under the truck's own marker, so each truck needs a path of
            // its own.
            BezierPath* route = v->gameObject()->GetComponentInChildren<BezierPath>(true);
            ASSERT_NE(route, nullptr) << "truck " << v->id;
            EXPECT_GE(route->anchorCount(), 2) << "truck " << v->id;
            EXPECT_TRUE(route->closed) << "truck " << v->id;
            targets.push_back({GroupOf(v), QuestGoalType::Vehicle, v->vehicleInfo.level});
        }

        auto prisons = root->GetComponentsInChildren<StagePrison>(true);
        EXPECT_FALSE(prisons.empty());
        EXPECT_TRUE(Unique<StagePrison>(prisons, [](const StagePrison* m) { return m->prisonInfo.Id; }));
        for (StagePrison* p : prisons) {
            EXPECT_TRUE(hasRow(EnemyType::Prison, p->prisonInfo.level)) << "prison " << p->prisonInfo.Id;
            targets.push_back({GroupOf(p), QuestGoalType::Prison, p->prisonInfo.level});
        }

        auto boss = root->GetComponentsInChildren<StageBoss>(true);
        // Exactly one boss is required before boss[0] is read below.
        ASSERT_EQ(boss.size(), 1u);
        EXPECT_EQ(boss[0]->bossInfo.bossType, bosses[stageNo - 1]);
        // The boss's hit points come from its marker and no table row is looked up for it, so a
        // marker left at 0 is caught here.
        EXPECT_GT(boss[0]->bossInfo.abilityInfo.maxHp, 0);
        targets.push_back({GroupOf(boss[0]), GoalOf(boss[0]->bossInfo.bossType), boss[0]->bossInfo.level});

        std::vector<const QuestData*>* list = tables_.GetCurrentStageQuestDatas(stageNo);
        ASSERT_NE(list, nullptr);
        // Copied in list order, which matters because the checker raises the radar as it walks
        // along the chain.
        std::vector<QuestData> chain;
        for (const QuestData* q : *list) chain.push_back(*q);
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the indices of the quests that fall short.
        EXPECT_EQ(QuestsWithoutTargets(targets, chain), std::vector<int>{});
        // Removes this stage at once, so the next one is not instantiated beside it.
        DestroyImmediate(root);
    }
}

}  // namespace
