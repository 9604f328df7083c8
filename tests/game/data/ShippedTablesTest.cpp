// The tables the game ships with: they load without error and hold a playable game for
// every stage (every quest kind appears, every soldier has every grade, prices can be paid).
#include "game/data/TableDataManager.h"

#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/data/CSVReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

using namespace game;

namespace {

// The shipped tables are loaded once for the whole suite, and the tests then read them as constant
// data. They check the links that one table alone cannot show: quests against enemy and upgrade
// levels, shop rows against boxes and soldiers, prices against cargo. The desktop read path is
// chosen so that loading needs no scene ticks. Many checks walk the levels from the bottom up,
// since a gap would leave the game without a row to look up.
class ShippedTables : public testing::Test {
protected:
    // The order matters: the asset root is set before anything is read, the scene exists before
    // the reader is asked for, and the read path is chosen before the load starts. Without
    // TANK_ASSETS the default root stays.
    static void SetUpTestSuite() {
        if (const char* env = std::getenv("TANK_ASSETS")) engine::Resources::SetRoot(env);
        CSVReader::ResetForTests();
        scene_ = new engine::Scene();
        tables_ = new TableDataManager();
        CSVReader::instance()->readPath = CSVReader::ReadPath::Desktop;
        tables_->LoadGameTable([] { finished_ = true; });
    }
    // The suite owns both raw pointers. The tables go before the scene, and the reader is reset so
    // that its desktop path does not carry over to other suites.
    static void TearDownTestSuite() {
        delete tables_;
        delete scene_;
        CSVReader::ResetForTests();
    }
    static inline engine::Scene* scene_ = nullptr;
    static inline TableDataManager* tables_ = nullptr;
    // Set by the load callback; LoadWithoutErrors checks it, so a load that never finished is
    // noticed.
    static inline bool finished_ = false;
    const TableDataManager& t() const { return *tables_; }
    static const std::vector<int> kStages;
};
// Keep the stages in rising order: the power test compares each one with the entry before it. A
// new stage also needs an entry in bossOfStage, which is read with at().
const std::vector<int> ShippedTables::kStages = {1, 2, 3};

// Which goals each quest kind can count (the quest rules give every other goal 0).
const std::map<QuestType, std::set<QuestGoalType>> kSupportedGoals = {
    {QuestType::Upgrade, {QuestGoalType::Hp, QuestGoalType::Damage, QuestGoalType::Speed, QuestGoalType::Cargo, QuestGoalType::Radar}},
    {QuestType::Kill, {QuestGoalType::Tank, QuestGoalType::FacilityTurret, QuestGoalType::Robot, QuestGoalType::Vehicle,
                       QuestGoalType::Prison, QuestGoalType::BossShark, QuestGoalType::BossBear, QuestGoalType::BossTrex}},
    {QuestType::GetItem, {QuestGoalType::Gold, QuestGoalType::Oil, QuestGoalType::SupplyBox, QuestGoalType::SoldierBox,
                          QuestGoalType::TutoSoldierBox}},
    {QuestType::SellItem, {QuestGoalType::Oil}},
    {QuestType::Build, {QuestGoalType::Market, QuestGoalType::Factory, QuestGoalType::Radar, QuestGoalType::Repair}},
    {QuestType::LevelUp, {QuestGoalType::Soldier}},
    {QuestType::Equip, {QuestGoalType::Soldier}},
};

// Gives 0 when the stage or the kind has no rows, so a comparison with a goal level of 1 or more
// fails instead of passing unnoticed.
int MaxLevel(const TableDataManager& t, int stage, EnemyType type) {
    int best = 0;
    if (auto it = t.EnemyDatas.find(stage); it != t.EnemyDatas.end())
        for (const EnemyData& e : it->second)
            if (e.EnemyType == type) best = std::max(best, e.Level);
    return best;
}

// A missing row is recorded as a failure and counted as 0, so the caller's sums still go on.
// ADD_FAILURE is used because the fatal assertions work only in functions that return void.
float FactoryAbility(const TableDataManager& t, int stage, FactoryUpgradeType type, int level) {
    for (const FactoryUpgradeData& d : t.FactoryDatas.at(type))
        if (d.StageNo == stage && d.Level == level) return d.Ability;
    ADD_FAILURE() << "no factory row " << stage << " " << engine::EnumName(type) << " " << level;
    return 0;
}

// Gives -1 when the stage has no row of this type, which keeps "no rows" apart from a table that
// holds just level 0.
int FactoryMaxLevel(const TableDataManager& t, int stage, FactoryUpgradeType type) {
    int best = -1;
    for (const FactoryUpgradeData& d : t.FactoryDatas.at(type))
        if (d.StageNo == stage) best = std::max(best, d.Level);
    return best;
}

}  // namespace

// The empty checks carry weight for the other tests too: several of them loop over these tables,
// and a loop over an empty one would pass without checking anything.
TEST_F(ShippedTables, LoadWithoutErrors) {
    EXPECT_TRUE(finished_);
    EXPECT_FALSE(tables_->HasError()) << tables_->LastError();
    EXPECT_FALSE(t().EnemyDatas.empty());
    EXPECT_FALSE(t().tankLevelDatas.empty());
    EXPECT_FALSE(t().FactoryDatas.empty());
    EXPECT_FALSE(t().RadarDatas.empty());
    EXPECT_FALSE(t().QuestDatas.empty());
    EXPECT_FALSE(t().BuildDatas.empty());
    EXPECT_FALSE(t().SoldierTableDatas.empty());
    EXPECT_FALSE(t().SoldierBoxTableDatas.empty());
    EXPECT_FALSE(t().ShopTableDatas.empty());
    EXPECT_FALSE(t().DropBoxTableDatas.empty());
}

TEST_F(ShippedTables, QuestChainsUseEveryQuestKindAndGoal) {
    // Both sets gather over all stages, so a quest kind or goal has to turn up in at least one
    // stage, not in each.
    std::set<QuestType> types;
    std::set<QuestGoalType> goals;
    // Kill goals whose enemies have levels of their own. Vehicles, prisons and bosses are handled
    // separately below.
    const std::map<QuestGoalType, EnemyType> killKinds = {
        {QuestGoalType::Tank, EnemyType::Tank}, {QuestGoalType::FacilityTurret, EnemyType::FacilityTurret},
        {QuestGoalType::Robot, EnemyType::Robot}};
    const std::map<int, QuestGoalType> bossOfStage = {{1, QuestGoalType::BossShark}, {2, QuestGoalType::BossBear}, {3, QuestGoalType::BossTrex}};
    for (int stage : kStages) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        // Fatal, because at(stage) just below would throw for a missing stage.
        ASSERT_TRUE(t().QuestDatas.count(stage));
        std::set<int> ids, indices;
        bool boss = false;
        for (const QuestData* q : t().QuestDatas.at(stage)) {
            SCOPED_TRACE(testing::Message() << "quest " << q->Id);
            // insert reports false in second when the value is already there, which is how
            // duplicates are found within a stage.
            EXPECT_TRUE(ids.insert(q->Id).second) << "duplicate id";
            EXPECT_TRUE(indices.insert(q->Index).second) << "duplicate index";
            // Must stop the test on failure: the next check reads the same key with at().
            ASSERT_TRUE(kSupportedGoals.count(q->QuestType)) << engine::EnumName(q->QuestType);
            EXPECT_TRUE(kSupportedGoals.at(q->QuestType).count(q->QuestGoalType))
                << engine::EnumName(q->QuestType) << "/" << engine::EnumName(q->QuestGoalType) << " can never progress";
            EXPECT_GT(q->GoalAmount, 0);
            EXPECT_NE(q->RewardType, RewardType::None);
            EXPECT_GT(q->RewardAmount, 0);
            EXPECT_FALSE(q->QuestImage.empty());
            EXPECT_FALSE(q->Desc.empty());
            types.insert(q->QuestType);
            goals.insert(q->QuestGoalType);
            if (q->QuestType == QuestType::Kill) {
                if (auto k = killKinds.find(q->QuestGoalType); k != killKinds.end()) {
                    // If the best tank of a stage had level 3, a quest asking for tanks of level 4
                    // could never be finished.
                    EXPECT_LE(q->GoalLevel, MaxLevel(t(), stage, k->second)) << "no enemy is strong enough to count";
                }
                if (q->QuestGoalType == QuestGoalType::Vehicle || q->QuestGoalType == QuestGoalType::Prison) {
                    EXPECT_LE(q->GoalLevel, 1) << "vehicles and prisons report 1";
                }
                // rfind with start 0 tests for a prefix: it can match at the first character and
                // nowhere else.
                if (engine::EnumName(q->QuestGoalType).rfind("Boss", 0) == 0) {
                    EXPECT_EQ(q->QuestGoalType, bossOfStage.at(stage)) << "the stage's boss";
                    boss = true;
                }
            }
            if (q->QuestType == QuestType::Upgrade) {
                // For upgrade quests GoalAmount is a level to reach, so it is compared with the
                // highest level in the table. The small map turns a quest goal into the number of
                // its factory upgrade; the two enums do not share values. Radar has a table of its
                // own and starts from 0 here, to be raised by the loop below.
                int max = q->QuestGoalType == QuestGoalType::Radar ? 0
                        : FactoryMaxLevel(t(), stage, static_cast<FactoryUpgradeType>(
                              std::map<QuestGoalType, int>{{QuestGoalType::Hp, 1}, {QuestGoalType::Damage, 2},
                                                           {QuestGoalType::Cargo, 4}, {QuestGoalType::Speed, 5}}.at(q->QuestGoalType)));
                if (q->QuestGoalType == QuestGoalType::Radar)
                    for (const RadarUpgradeData& r : t().RadarDatas)
                        if (r.StageNo == stage) max = std::max(max, r.Level);
                EXPECT_LE(q->GoalAmount, max) << "the goal level does not exist";
            }
        }
        EXPECT_TRUE(boss) << "every stage ends with its boss";
    }
    // The bounds match kSupportedGoals: seven quest kinds here, and 22 different goals, numbered 0
    // to 21, in the next loop.
    for (int v = 1; v <= 7; ++v) EXPECT_TRUE(types.count(static_cast<QuestType>(v))) << engine::EnumName(static_cast<QuestType>(v));
    for (int v = 0; v <= 21; ++v)
        EXPECT_TRUE(goals.count(static_cast<QuestGoalType>(v))) << engine::EnumName(static_cast<QuestGoalType>(v));
}

TEST_F(ShippedTables, EverySoldierHasEveryGradeWithTheSameLevels) {
    std::set<SoldierType> types;
    for (const auto& [id, rows] : t().SoldierTableDatas) {
        SCOPED_TRACE(testing::Message() << "soldier " << id);
        types.insert(rows.front().SoldierType);
        // Levels grouped by grade for one soldier; a set keeps them sorted, which the first and
        // last element checks rely on.
        std::map<SoldierGrade, std::set<int>> levels;
        for (const SoldierTableData& d : rows) {
            EXPECT_EQ(d.SoldierType, rows.front().SoldierType);
            EXPECT_NE(d.AbilityTypeA, SoldierAbilityType::None);
            EXPECT_TRUE(levels[d.SoldierGrade].insert(d.Level).second) << "duplicate level";
        }
        // operator[] makes an empty set when the grade is missing, hence the fatal check before
        // begin() is read. The reference stays valid while the loop below may add grades, because
        // a map does not move its elements.
        const std::set<int>& normal = levels[SoldierGrade::Normal];
        ASSERT_FALSE(normal.empty());
        EXPECT_EQ(*normal.begin(), 1);  // boxes hand out level 1
        // With distinct levels from 1 up, the highest equals the count just when nothing is left
        // out: 1, 2, 3 gives 3 and 3, while 1, 2, 4 gives 4 and 3.
        EXPECT_EQ(*normal.rbegin(), static_cast<int>(normal.size())) << "levels are contiguous";
        // The grade upgrade keeps the level, so every grade needs the same levels.
        for (int g = 1; g <= 4; ++g) EXPECT_EQ(levels[static_cast<SoldierGrade>(g)], normal) << "grade " << g;
    }
    // The types are collected from the first row of each soldier, which is enough because its
    // other rows were checked to have the same type.
    for (int v = 1; v <= 6; ++v) EXPECT_TRUE(types.count(static_cast<SoldierType>(v))) << engine::EnumName(static_cast<SoldierType>(v));
}

TEST_F(ShippedTables, ShopBoxesHoldSoldiersThatExist) {
    ASSERT_FALSE(t().GetShopTableDatas(ItemType::Soldier).empty());
    for (const ShopTableData& s : t().ShopTableDatas) {
        SCOPED_TRACE(testing::Message() << "shop row " << s.Index);
        // An unknown box gives a null pointer, so the check after it must be fatal before the box
        // is read.
        const auto* box = t().GetSoldierBoxTableDatas(s.BoxId);
        ASSERT_TRUE(box);
        int total = 0;
        for (const SoldierBoxTableData& r : *box) {
            total += r.Rate;
            // Looked up at level 1 in the grade the box row names, as that is what the draw hands
            // out.
            EXPECT_TRUE(t().GetSoldierTableData(r.SoldierId, 1, r.SoldierGrade)) << r.SoldierId << " " << engine::EnumName(r.SoldierGrade);
        }
        // A box whose weights sum to nothing draws no row, so a buyer would get no soldier.
        EXPECT_GT(total, 0);
        // Each shop row carries two prices: the first in gems and the second in keys, both above
        // zero.
        EXPECT_TRUE(s.PriceType_A == PriceType::Gem && s.Price_A > 0);
        EXPECT_TRUE(s.PriceType_B == PriceType::Key && s.Price_B > 0);
    }
}

TEST_F(ShippedTables, StagesHaveBuildingsUpgradesAndLevels) {
    for (int stage : kStages) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        for (int b = 1; b <= 4; ++b) EXPECT_TRUE(t().GetBuildData(stage, static_cast<BuildType>(b))) << "building " << b;
        // Saved factory levels start at 0, so level 0 is the base row; no gaps up to the top.
        for (int u = 1; u <= 5; ++u) {
            auto type = static_cast<FactoryUpgradeType>(u);
            int max = FactoryMaxLevel(t(), stage, type);
            // Fatal, and it also stops on the -1 for a type without rows, which would otherwise
            // skip the level loop.
            ASSERT_GE(max, 5) << engine::EnumName(type);
            for (int l = 0; l <= max; ++l) {
                const FactoryUpgradeData* d = nullptr;
                for (const FactoryUpgradeData& r : t().FactoryDatas.at(type))
                    if (r.StageNo == stage && r.Level == l) d = &r;
                ASSERT_TRUE(d) << engine::EnumName(type) << " level " << l;
                // Level 0 is what the player starts with, so it needs no price or experience; each
                // step above it must cost something and give experience.
                if (l > 0) {
                    EXPECT_GT(d->Price, 0);
                    EXPECT_GT(d->Exp, 0);
                }
            }
        }
        // Radar from level 0 (before it is built) with no gaps.
        std::set<int> radar;
        // A set drops duplicates, so the size below counts different levels.
        for (const RadarUpgradeData& r : t().RadarDatas)
            if (r.StageNo == stage) radar.insert(r.Level);
        ASSERT_FALSE(radar.empty());
        EXPECT_EQ(*radar.begin(), 0);
        // Levels count from 0 here, so the highest plus one must equal the count: 0, 1, 2 gives 3
        // and 3, while 0, 1, 3 gives 4 and 3.
        EXPECT_EQ(*radar.rbegin() + 1, static_cast<int>(radar.size()));
        // Tank levels cover every experience from 0 without a gap.
        int expected = 0, level = 0;
        // Follows the table order, so the rows of a stage must stand in rising level. If level 1
        // ends at 9 experience, level 2 has to start at 10; an overlap fails as well as a gap.
        for (const TankLevelData& d : t().tankLevelDatas) {
            // Rows of other stages may lie between; they leave the expected values untouched.
            if (d.StageNo != stage) continue;
            EXPECT_EQ(d.MinExp, expected);
            EXPECT_EQ(d.Level, ++level);
            expected = d.MaxExp + 1;
        }
        EXPECT_GE(level, 3);
    }
}

TEST_F(ShippedTables, EnemiesOfEveryKindWithDropsThatPay) {
    // None is allowed because a drop slot may be empty. An item outside this set must not appear
    // in either slot.
    const std::set<ItemType> credited = {ItemType::None, ItemType::Gold, ItemType::Oil, ItemType::Gem, ItemType::Badge, ItemType::Key};
    for (int stage : kStages) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        for (int k = 1; k <= 5; ++k) {
            auto kind = static_cast<EnemyType>(k);
            int max = MaxLevel(t(), stage, kind);
            ASSERT_GE(max, 1) << engine::EnumName(kind);
            for (int l = 1; l <= max; ++l) {
                // Walks from 1 to the highest level, so a missing level in between is found, not
                // just a missing top.
                const EnemyData* e = t().GetEnemyData(stage, kind, l);
                ASSERT_TRUE(e) << engine::EnumName(kind) << " level " << l;
                EXPECT_GT(e->Hp, 0);
                EXPECT_GT(e->RespawnTime, 0);
                EXPECT_TRUE(credited.count(e->DropItem_A) && credited.count(e->DropItem_B));
                // Vehicles and prisons need a drop box that exists and a time for which the drop
                // is held. The other kinds fight, so they need damage and a fire speed, and their
                // first drop is gold.
                if (kind == EnemyType::Vehicle || kind == EnemyType::Prison) {
                    EXPECT_TRUE(t().GetDropBoxDatas(e->DropItemBoxId)) << "box " << e->DropItemBoxId;
                    EXPECT_GT(e->DropItemHoldTime, 0);
                } else {
                    EXPECT_GT(e->Damage, 0);
                    EXPECT_GT(e->FireSpeed, 0);
                    EXPECT_EQ(e->DropItem_A, ItemType::Gold);
                }
            }
        }
    }
}

TEST_F(ShippedTables, DropBoxesOfEveryTypePayWhatTheyPromise) {
    std::set<BoxType> types;
    for (const auto& [id, rows] : t().DropBoxTableDatas) {
        SCOPED_TRACE(testing::Message() << "box " << id);
        for (const DropItemBoxTableData& d : rows) {
            types.insert(d.BoxType);
            // A weight of 0 is allowed for a single row; a negative one is not.
            EXPECT_GE(d.Rate, 0);
            // Drop-box rewards are credited as gold, oil or gems only; anything else would vanish.
            if (d.RewardType != ItemType::None) {
                EXPECT_TRUE(d.RewardType == ItemType::Gold || d.RewardType == ItemType::Oil || d.RewardType == ItemType::Gem);
                EXPECT_GT(d.RewardAmount, 0);
            } else {
                // Without an item reward the row must give a tank ability instead, with a running
                // time and a picture to show for it.
                EXPECT_NE(d.TankAbilityType, TankAbilityType::None) << "row " << d.Id << " gives nothing";
                EXPECT_GT(d.AbilityTime, 0);
                EXPECT_FALSE(d.AbilityImage.empty());
            }
        }
    }
    for (int v = 1; v <= 4; ++v) EXPECT_TRUE(types.count(static_cast<BoxType>(v))) << engine::EnumName(static_cast<BoxType>(v));
}

TEST_F(ShippedTables, PowerGrowsFromStageToStageAndStaysSane) {
    // Starts at 1 because each stage is measured against the one before it; the first has none.
    for (size_t i = 1; i < kStages.size(); ++i) {
        int prev = kStages[i - 1], cur = kStages[i];
        SCOPED_TRACE(testing::Message() << "stage " << cur);
        for (auto type : {FactoryUpgradeType::Hp, FactoryUpgradeType::Damage}) {
            EXPECT_GE(FactoryAbility(t(), cur, type, 0), 1.5f * FactoryAbility(t(), prev, type, 0));
            // The start of a stage may fall a little below the end of the last. If the earlier
            // stage went from 100 to 300, the new base needs at least 150 by the check above and
            // 240 by this one, so 240 decides.
            EXPECT_GE(FactoryAbility(t(), cur, type, 0), 0.8f * FactoryAbility(t(), prev, type, FactoryMaxLevel(t(), prev, type)));
        }
        // Compares the weakest tank of both stages, so the growth does not come from added levels
        // alone.
        EXPECT_GT(t().GetEnemyData(cur, EnemyType::Tank, 1)->Hp, 1.5f * t().GetEnemyData(prev, EnemyType::Tank, 1)->Hp);
    }
    // The fire interval stays positive with the fastest crew in both slots and a speed buff.
    float crew = 0, buff = 0;
    for (const auto& [id, rows] : t().SoldierTableDatas)
        for (const SoldierTableData& d : rows) {
            // SubSoldier rows are left out of the crew maximum.
            if (d.SoldierType == SoldierType::SubSoldier) continue;
            // Both ability slots of a row can speed up firing, so their values are added before
            // the maximum is taken.
            float v = (d.AbilityTypeA == SoldierAbilityType::AttackSpeed ? d.AbilityTypeA_Value : 0) +
                      (d.AbilityTypeB == SoldierAbilityType::AttackSpeed ? d.AbilityTypeB_Value : 0);
            crew = std::max(crew, v);
        }
    for (const auto& [id, rows] : t().DropBoxTableDatas)
        for (const DropItemBoxTableData& d : rows)
            if (d.TankAbilityType == TankAbilityType::AttackSpeed) buff = std::max(buff, d.TankAbilityValue);
    for (int stage : kStages) {
        // For fire speed the ability is an interval, so the top level holds the shortest base
        // value and is the worst case for the subtraction below.
        float fastest = FactoryAbility(t(), stage, FactoryUpgradeType::FireSpeed, FactoryMaxLevel(t(), stage, FactoryUpgradeType::FireSpeed));
        // Crew counts twice for the two slots, the buff once. An interval of 0.5 with crew 0.1 and
        // buff 0.15, for example, leaves 0.15 and passes.
        EXPECT_GT(fastest - 2 * crew - buff, 0.05f) << "stage " << stage;
        // Oil prices (buildings, radar) never exceed what the cargo can hold.
        int cargo = static_cast<int>(FactoryAbility(t(), stage, FactoryUpgradeType::Cargo, FactoryMaxLevel(t(), stage, FactoryUpgradeType::Cargo)));
        // Compared with the cargo at its highest level in the same stage. The cast above drops
        // fractions, so 99.9 counts as 99 and the check errs on the strict side.
        for (const BuildData& b : t().BuildDatas.at(stage)) EXPECT_LE(b.Price, cargo);
        for (const RadarUpgradeData& r : t().RadarDatas)
            if (r.StageNo == stage) {
                EXPECT_LE(r.Price, cargo);
            }
    }
}
