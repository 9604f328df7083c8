// The table registry: boot loading and its counting, data errors, and every lookup.
#include "game/data/TableDataManager.h"

#include "TableFiles.h"
#include "engine/scene/Log.h"

#include <gtest/gtest.h>

#include <set>

using namespace game;

namespace {

// Small tables that exercise the lookup rules; every file the loader asks for exists.
const char* kEnemy =
    "StageNo,EnemyType,Level,Hp,Damage,Speed,RespawnTime,FireSpeed,HpRecovery,DropItem_A,DropAmount_A,DropItem_B,DropAmount_B,DropItemBoxId,DropItemHoldTime\n"
    "1,Tank,1,100,10,3,20,1.5,0,1,10,2,5,0,60\n"
    "2,Tank,1,300,30,3,20,1.5,0,1,30,2,15,0,60\n"
    "1,1,2,200.0,20,3,20,1.5,0,1,20,2,10,3001,60\n"  // stage 1 again, later in the file; type by number
    "1,Robot,1,150,15,2,30,2,1,1,12,0,0,0,60\n";
// Stage 2 comes first and level 10 stands before level 3, so neither the first Hp row nor the last
// one of stage 1 is the right answer for "highest level of stage 1". Speed has rows in stage 2
// only, and Cargo has none, which gives the fallback cases their input.
const char* kFactory =
    "StageNo,Level,UpgradeType,Ability,PriceType,Price,Exp\n"
    "2,1,Hp,500,Gold,100,5\n"
    "1,1,Hp,100,Gold,10,1\n"
    "1,2,Hp,120,Gold,20,2\n"
    "1,10,Hp,300,Gold,900,9\n"
    "1,3,Hp,140,Gold,30,3\n"
    "2,1,Speed,5,Gold,100,5\n";
// Level 2 exists in stage 1 only, so asking for stage 2, level 2 must miss instead of borrowing
// the other stage's row.
const char* kRadar = "StageNo,Level,Range,PriceType,Price\n1,1,20,Gold,0\n1,2,35.5,Gold,200\n2,1,25,Oil,0\n";
// Stage 1 is stored in the order 30, 10, 20 so that sorting is visible. Id 10 occurs in both
// stages, and one description holds a comma inside quotes, which must not split the cell.
const char* kQuest =
    "StageNo,Index,Id,QuestType,QuestGoalType,QuestImage,GoalLevel,GoalAmount,RewardType,RewardAmount,RewardImage,Desc\n"
    "1,3,30,Kill,Tank,icon_kill,0,5,Gold,100,icon_gold,Destroy tanks\n"
    "1,1,10,Build,Market,icon_build,0,1,Gold,50,icon_gold,Build the market\n"
    "2,1,10,Upgrade,Hp,icon_up,2,1,Gem,5,icon_gem,Armour\n"
    "1,2,20,SellItem,Oil,icon_sell,0,10,Gold,80,icon_gold,\"Sell oil, twice\"\n";
const char* kBuild = "StageNo,Index,Id,BuildType,PriceType,Price\n1,1,1,Market,Gold,0\n1,2,2,Factory,Gold,100\n2,1,1,Market,Gold,0\n";
// Dan and Dot share type and grade, Dee shares only Dan's type, and Gus only his grade. Dan alone
// has two levels, so his lookups also depend on the level.
const char* kSoldier =
    "Id,SoldierType,Grade,Name,Level,LevelUpPrice,UpgradePriceType,UpgradePrice,AbilityTypeA,AbilityTypeA_Value,AbilityTypeB,AbilityTypeB_Value,AbilitySpecialTypeA,AbilitySpecialTypeA_Value,AbilitySpecialTypeB,AbilitySpecialTypeB_Value\n"
    "1,Driver,Normal,Dan,1,10,Badge,5,Speed,0.5,None,0,None,0,None,0\n"
    "1,Driver,Normal,Dan,2,20,Badge,5,Speed,0.6,None,0,None,0,None,0\n"
    "2,Gunner,Normal,Gus,1,10,Badge,5,Attack,2,None,0,None,0,None,0\n"
    "3,Driver,Elite,Dee,1,10,Badge,5,Speed,1,Hp,5,None,0,None,0\n"
    "4,Driver,Normal,Dot,1,10,Badge,5,Speed,0.5,None,0,None,0,None,0\n";
// Only box 1 has contents. The shop table offers boxes 2 to 5 as well, but a lookup of box 2 here
// still gives null.
const char* kSoldierBox = "BoxId,SoldierId,SoldierGrade,Rate,Amount\n1,1,Normal,70,1\n1,3,Elite,30,1\n";
// The Sell column holds 1, 0 and 2 to show that only an exact 1 puts a row on sale, not any
// nonzero value. Key appears as a price type but never as an item type.
const char* kShop =
    "Index,BoxId,ItemType,BoxImage,PriceType_A,Price_A,PriceType_B,Price_B,Sell,Name,Desc\n"
    "1,1,Soldier,box_a,Gem,100,Ads,0,1,Box,Soldier box\n"
    "2,2,Soldier,box_b,Gem,300,None,0,0,Big box,Not yet\n"
    "3,3,Soldier,box_c,Key,1,None,0,2,Odd box,Flag 2 is not on sale\n"
    "4,4,Gold,gold_a,Ads,0,None,0,1,Gold,Gold pack\n"
    "5,5,Soldier,box_d,Key,3,None,0,1,Key box,On sale\n";
// Both ends of an experience range belong to the level. Stage 1 leaves 20 to 24 uncovered and ends
// at 40, so both a gap and an overrun can be tested; stage 2 has a single level, which is its
// maximum from the start.
const char* kTankLevel = "StageNo,Level,MinExp,MaxExp\n1,1,0,9\n1,2,10,19\n1,3,25,40\n2,1,0,99\n";
const char* kDropBox =
    "BoxId,Id,Rate,RewardType,RewardAmount,AbilityType,AbilityValue,AbilityTime,AbilityImage,BoxType,Desc\n"
    "3001,1,0,Gold,50,None,0,0,,Drop,Gold\n"
    "3001,2,30,Gem,5,None,0,0,,Drop,Gems\n"
    "3002,1,0,None,0,Damage,10,30,buff_dmg,Ads,Damage buff\n";

// Fixture for the tests below. Files must be written before the load that reads them, and the game
// state callbacks must be set before a lookup that depends on the current stage, experience,
// quests or soldiers.
class TableDataTest : public tablefiles::TableFilesTest {
protected:
    // Puts a valid version of all ten tables in place. A test that needs one bad table calls this
    // first and then writes that table again, because the later write to the same path wins.
    void WriteAll() {
        Write("Table/Table_TankEnemy", kEnemy);
        Write("Table/Table_Upgrade_Factory", kFactory);
        Write("Table/Table_Upgrade_Radar", kRadar);
        Write("Table/Table_Quest", kQuest);
        Write("Table/Table_Build", kBuild);
        Write("Table/Table_Soldier", kSoldier);
        Write("Table/Table_ShopSoldierBox", kSoldierBox);
        Write("Table/Table_Shop", kShop);
        Write("Table/Table_Tank_Level", kTankLevel);
        Write("Table/Table_DropItemBox", kDropBox);
    }
    // Loads on the desktop path; true when the finish callback ran.
    bool Load(TableDataManager& t) {
        // The reader is a shared instance and another test switches it to the phone path, so the
        // path is chosen again on each load.
        CSVReader::instance()->readPath = CSVReader::ReadPath::Desktop;
        bool finished = false;
        // The callback writes to a local variable, which works because the desktop path reports
        // before LoadGameTable returns. A phone load would report frames later, after the variable
        // is gone, so this helper does not fit it.
        t.LoadGameTable([&] { finished = true; });
        return finished;
    }
    // Replaces the callbacks through which the manager reads the current stage and tank
    // experience. The values are captured by copy, so they stay fixed until the next call; exp is
    // 0 when a test only cares about the stage.
    void SetStage(TableDataManager& t, int stage, int exp = 0) {
        t.gameState.currentStageNo = [stage] { return stage; };
        t.gameState.tankExp = [exp] { return exp; };
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Loading and its count, as the start-up loader sees it
// ---------------------------------------------------------------------------

TEST_F(TableDataTest, DesktopLoadReportsOnceBeforeReturning) {
    WriteAll();
    TableDataManager t;
    CSVReader::instance()->readPath = CSVReader::ReadPath::Desktop;
    // Mimics the start-up loader: one step counted, the phase ends on the report that hits 0.
    int loaderCount = 1, phaseEnds = 0;
    // A second report would take the counter to -1 without raising phaseEnds, while a missing
    // report would leave it at 1. The check that follows therefore proves that the phase ended,
    // during the call itself.
    t.LoadGameTable([&] { if (--loaderCount == 0) ++phaseEnds; });
    EXPECT_EQ(phaseEnds, 1);
    // loadCount is the number of tables still outstanding, so it is back at zero once the load has
    // finished.
    EXPECT_EQ(t.loadCount, 0);
    EXPECT_EQ(t.loadList.size(), 10u);
    EXPECT_FALSE(t.HasError());
    EXPECT_EQ(t.EnemyDatas.at(1).size(), 3u);
}

TEST_F(TableDataTest, PhoneLoadReportsOnceAfterTheLastTableArrives) {
    WriteAll();
    TableDataManager t;
    CSVReader* reader = CSVReader::instance();
    reader->readPath = CSVReader::ReadPath::Phone;
    // Reverse the completion order against the request order, with one table very late.
    const auto& names = TableDataManager::TableNames();
    // Gives each request its delay in frames. The first table (i = 0) takes 1 + 10 % 4 = 3 frames,
    // the second 2, the third 1 and the fourth 4, so tables arrive out of order but within four
    // frames; the quests take 8.
    reader->requestFrames = [&](const std::string& f) {
        int i = static_cast<int>(std::find(names.begin(), names.end(), f) - names.begin());
        return f == "Table/Table_Quest" ? 8 : 1 + (10 - i) % 4;
    };
    int loaderCount = 1, phaseEnds = 0;
    t.LoadGameTable([&] { if (--loaderCount == 0) ++phaseEnds; });
    // No frame has passed yet, so nothing can have arrived: the report is still due and all ten
    // tables are outstanding.
    EXPECT_EQ(phaseEnds, 0);
    EXPECT_EQ(t.loadCount, 10);
    // Seven frames are more than the slowest ordinary table needs (4) and fewer than the quests
    // need (8), so exactly one table is left. The load must not report at this point.
    for (int frame = 0; frame < 7; ++frame) scene_.Tick(1.0f / 60);
    EXPECT_EQ(phaseEnds, 0);
    EXPECT_EQ(t.loadCount, 1);  // only the quests are still out
    EXPECT_TRUE(t.QuestDatas.empty());
    // Frame 8 brings the quests; the frames up to 12 leave room for a wrongly repeated report,
    // which would push the counter below zero but not change phaseEnds.
    for (int frame = 0; frame < 5; ++frame) scene_.Tick(1.0f / 60);
    EXPECT_EQ(phaseEnds, 1);
    EXPECT_EQ(t.loadCount, 0);
    EXPECT_EQ(t.QuestDatas.at(1).size(), 3u);
}

// A missing file counts as an arrived, empty table: it is logged but is no data error. That
// differs from a bad cell, which stops the finish callback from running.
TEST_F(TableDataTest, MissingFilesLeaveEmptyTablesAndLoadingGoesOn) {
    Write("Table/Table_Quest", kQuest);  // the other nine are missing
    TableDataManager t;
    // The capture has to exist before the load, since the messages are written while the tables
    // are read.
    engine::LogCapture log;
    EXPECT_TRUE(Load(t));
    EXPECT_FALSE(t.HasError());
    EXPECT_TRUE(log.Contains("no file Table/Table_TankEnemy"));
    EXPECT_TRUE(log.Contains("no file Table/Table_DropItemBox"));
    EXPECT_TRUE(t.EnemyDatas.empty());
    EXPECT_EQ(t.QuestDatas.at(1).size(), 3u);
}

TEST_F(TableDataTest, BadCellsAndMissingColumnsStopTheBootWithAClearError) {
    // Each case replaces one table. The error is compared as a whole text, and rowsKept is the
    // number of rows of that table that were stored before the bad one.
    struct Case { std::string file, text, error; size_t rowsKept; };
    const Case cases[] = {
        {"Table/Table_Build", "StageNo,Index,Id,BuildType,PriceType,Price\n1,1,1,Market,Gold,0\n1,2,2,Factory,Gold,lots\n",
         "Table/Table_Build.csv line 3, column Price: cell \"lots\" is not an integer", 1},
        {"Table/Table_Build", "StageNo,Index,Id,BuildType,PriceType,Price\n1,1,1,Castle,Gold,0\n",
         "Table/Table_Build.csv line 2, column BuildType: cell \"Castle\" is not a member name or number", 0},
        {"Table/Table_Build", "StageNo,Index,Id,BuildType,PriceType,Price\n1,1,1,market,Gold,0\n",  // names are exact case
         "Table/Table_Build.csv line 2, column BuildType: cell \"market\" is not a member name or number", 0},
        {"Table/Table_Build", "StageNo,Index,Id,BuildType,PriceType,Price\n1,1.5,1,Market,Gold,0\n",
         "Table/Table_Build.csv line 2, column Index: cell \"1.5\" is not an integer", 0},
        {"Table/Table_Build", "StageNo,Index,Id,BuildType,PriceType\n1,1,1,Market,Gold\n",
         "Table/Table_Build.csv line 2, column Price: missing column", 0},
        {"Table/Table_Build", "StageNo,Index,Id,BuildType,PriceType,Price\n1,1,1,Market,Gold,0\n1,2,2,Factory\n",
         "Table/Table_Build.csv line 3, column PriceType: missing column", 1},  // a short row
        {"Table/Table_Upgrade_Radar", "StageNo,Level,Range,PriceType,Price\n1,1,far,Gold,0\n",
         "Table/Table_Upgrade_Radar.csv line 2, column Range: cell \"far\" is not a number", 0},
        {"Table/Table_TankEnemy",
         "StageNo,EnemyType,Level,Hp,Damage,Speed,RespawnTime,FireSpeed,HpRecovery,DropItem_A,DropAmount_A,DropItem_B,DropAmount_B,DropItemBoxId,DropItemHoldTime\n"
         "1,Tank,1,100,10,3,20,1.5,0,Gold,10,2,5,0,60\n",  // drop items take numbers only
         "Table/Table_TankEnemy.csv line 2, column DropItem_A: cell \"Gold\" is not an integer", 0},
        // Errors quote the cell as the file has it, not as the number was read.
        {"Table/Table_Build", "StageNo,Index,Id,BuildType,PriceType,Price\n1,1,1,Market,Gold,2.50\n",
         "Table/Table_Build.csv line 2, column Price: cell \"2.50\" is not an integer", 0},
        {"Table/Table_Build", "StageNo,Index,Id,BuildType,PriceType,Price\n1,1,1,Market,Gold,3000000000.0\n",
         "Table/Table_Build.csv line 2, column Price: cell \"3000000000.0\" is not an integer", 0},
        // Digits that overflow, and numbers that no member has, are no member.
        {"Table/Table_Build", "StageNo,Index,Id,BuildType,PriceType,Price\n1,1,1,99999999999999999999,Gold,0\n",
         "Table/Table_Build.csv line 2, column BuildType: cell \"99999999999999999999\" is not a member name or number", 0},
        {"Table/Table_Build", "StageNo,Index,Id,BuildType,PriceType,Price\n1,1,1,17,Gold,0\n",
         "Table/Table_Build.csv line 2, column BuildType: cell \"17\" is not the number of a member", 0},
        {"Table/Table_TankEnemy",
         "StageNo,EnemyType,Level,Hp,Damage,Speed,RespawnTime,FireSpeed,HpRecovery,DropItem_A,DropAmount_A,DropItem_B,DropAmount_B,DropItemBoxId,DropItemHoldTime\n"
         "1,Tank,1,100,10,3,20,1.5,0,42,10,2,5,0,60\n",
         "Table/Table_TankEnemy.csv line 2, column DropItem_A: cell \"42\" is not the number of a member", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Restores the table that the previous case broke. Without this the radar case would still
        // fail during the enemy cases and there would be two errors instead of one.
        WriteAll();
        Write(c.file, c.text);
        TableDataManager t;
        engine::LogCapture log;
        // Quiet mode is on only around the expected failure. The capture is still expected to hold
        // the message, as checked below.
        engine::Log::SetQuiet(true);
        EXPECT_FALSE(Load(t));
        engine::Log::SetQuiet(false);
        // Reading a table stops at its first bad cell, so one broken file gives one error. ASSERT
        // ends the test here because LastError has nothing meaningful to compare otherwise.
        ASSERT_EQ(t.Errors().size(), 1u);
        EXPECT_EQ(t.LastError(), c.error);
        EXPECT_TRUE(log.Contains(c.error));
        // The failed table never counts down, which keeps the count at 1 and is why the finish
        // callback does not run.
        EXPECT_EQ(t.loadCount, 1);  // every other table came in
        // Build and enemy rows are grouped by stage, and a stage gets no entry when its first row
        // fails, so count is asked before at, which would throw. Radar rows lie in one flat list
        // and are counted directly.
        size_t kept = c.file == "Table/Table_Build" ? (t.BuildDatas.count(1) ? t.BuildDatas.at(1).size() : 0)
                    : c.file == "Table/Table_Upgrade_Radar" ? t.RadarDatas.size()
                    : (t.EnemyDatas.count(1) ? t.EnemyDatas.at(1).size() : 0);
        EXPECT_EQ(kept, c.rowsKept);
    }
}

// The same manager is loaded twice. Errors, loaders and rows must all be reset at the start of a
// load, or the failed attempt would leak into the next one.
TEST_F(TableDataTest, ALaterLoadStartsCleanAfterAFailedOne) {
    WriteAll();
    Write("Table/Table_Build", "StageNo,Index,Id,BuildType,PriceType,Price\n1,1,1,Market,Gold,lots\n");
    TableDataManager t;
    engine::Log::SetQuiet(true);
    EXPECT_FALSE(Load(t));
    engine::Log::SetQuiet(false);
    ASSERT_TRUE(t.HasError());
    WriteAll();  // mended
    // The first attempt left the count at 1. Unless it starts over, the second load could not
    // reach zero and would never report.
    EXPECT_TRUE(Load(t));
    EXPECT_FALSE(t.HasError()) << t.LastError();
    EXPECT_EQ(t.loadList.size(), 10u) << "one loader per table, not the earlier load's too";
    EXPECT_EQ(t.EnemyDatas.at(1).size(), 3u) << "rows are not doubled";
}

TEST_F(TableDataTest, CellsConvertByTheirRules) {
    WriteAll();
    // A whole-valued float passes as an integer (large ones too, never read as "1e+05");
    // enums by name or number; quoted text.
    Write("Table/Table_Build", "StageNo,Index,Id,BuildType,PriceType,Price\n1.0,\"2\",3,4,Gem,1e3\n"
                               "2,1,100000.0,Radar,Gold,2147483520.0\n");
    TableDataManager t;
    ASSERT_TRUE(Load(t)) << t.LastError();
    // The first row reads 1.0 as stage 1, the quoted "2" as index 2, the number 4 as the member
    // Repair, and 1e3 as price 1000.
    const BuildData& b = t.BuildDatas.at(1).front();
    EXPECT_EQ(b.Index, 2);
    EXPECT_EQ(b.Id, 3);
    EXPECT_EQ(b.BuildType, BuildType::Repair);
    EXPECT_EQ(b.PriceType, PriceType::Gem);
    EXPECT_EQ(b.Price, 1000);
    EXPECT_EQ(t.BuildDatas.at(2).front().Id, 100000);
    // 2147483520 is the largest float below the int limit of 2147483647, so it must come through
    // exactly. The 3000000000.0 in the error cases lies above that limit and is refused.
    EXPECT_EQ(t.BuildDatas.at(2).front().Price, 2147483520);
    // The quoted comma stays in the description, and the cells before it keep their columns.
    const QuestData* q = t.GetQuestData(1, 20);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->Desc, "Sell oil, twice");
    EXPECT_EQ(q->QuestType, QuestType::SellItem);
    const EnemyData* e = t.GetEnemyData(1, EnemyType::Tank, 1);
    ASSERT_TRUE(e);
    // The drop columns hold the numbers 1 and 2, which stand for Gold and Oil; names are refused
    // in these columns.
    EXPECT_EQ(e->DropItem_A, ItemType::Gold);
    EXPECT_EQ(e->DropItem_B, ItemType::Oil);
    EXPECT_FLOAT_EQ(e->FireSpeed, 1.5f);
    // The shop table above has no ShopBoxType column and the soldier table no Desc column. Both
    // load without an error and leave None and an empty text, unlike a missing Price column, which
    // is an error.
    EXPECT_EQ(t.ShopTableDatas.front().ShopBoxType, ShopBoxType::None);
    EXPECT_TRUE(t.SoldierTableDatas.at(1).front().Desc.empty());
}

// ---------------------------------------------------------------------------
// Lookups
// ---------------------------------------------------------------------------

TEST_F(TableDataTest, EnemyRadarBuildAndBoxLookups) {
    WriteAll();
    TableDataManager t;
    ASSERT_TRUE(Load(t));
    // Rows of one stage spread over the file end in one list, in file order.
    const auto& stage1 = t.EnemyDatas.at(1);
    // The vector is indexed right after this, so a wrong size has to end the test.
    ASSERT_EQ(stage1.size(), 3u);
    EXPECT_EQ(stage1[1].Level, 2);
    EXPECT_EQ(stage1[2].EnemyType, EnemyType::Robot);
    EXPECT_FLOAT_EQ(t.GetEnemyData(1, EnemyType::Tank, 2)->Hp, 200);
    EXPECT_FLOAT_EQ(t.GetEnemyData(2, EnemyType::Tank, 1)->Hp, 300);
    // Stage, type and level must all match. Robot exists in stage 1 but only at level 1, and there
    // is no fallback to a nearby level as the factory lookup has.
    EXPECT_EQ(t.GetEnemyData(1, EnemyType::Robot, 2), nullptr);
    EXPECT_EQ(t.GetEnemyData(9, EnemyType::Tank, 1), nullptr);

    EXPECT_FLOAT_EQ(t.GetRadarUpgradeData(1, 2)->Range, 35.5f);
    EXPECT_EQ(t.GetRadarUpgradeData(2, 1)->PriceType, PriceType::Oil);
    EXPECT_EQ(t.GetRadarUpgradeData(2, 2), nullptr);

    EXPECT_EQ(t.GetBuildData(1, BuildType::Factory)->Price, 100);
    EXPECT_EQ(t.GetBuildData(2, BuildType::Factory), nullptr);
    // An unknown stage counts as zero builds, while the row lookups answer it with null.
    EXPECT_EQ(t.GetBuildDataCount(1), 2);
    EXPECT_EQ(t.GetBuildDataCount(7), 0);

    EXPECT_EQ(t.GetDropBoxDatas(3001)->size(), 2u);
    EXPECT_EQ(t.GetDropBoxDatas(1), nullptr);
    // The second argument is the Id within the box, not a position in the list.
    EXPECT_EQ(t.GetDropBoxData(3001, 2)->RewardType, ItemType::Gem);
    EXPECT_EQ(t.GetDropBoxData(3001, 3), nullptr);
    EXPECT_EQ(t.GetDropBoxData(3002, 1)->TankAbilityType, TankAbilityType::Damage);
    // A box is an ads box by its BoxType: 3001 holds Drop rows, 3002 an Ads row. An unknown box id
    // is simply not one.
    EXPECT_FALSE(t.IsAdsBox(3001));
    EXPECT_TRUE(t.IsAdsBox(3002));
    EXPECT_FALSE(t.IsAdsBox(4040));

    EXPECT_EQ(t.GetSoldierBoxTableDatas(1)->size(), 2u);
    EXPECT_EQ(t.GetSoldierBoxTableDatas(2), nullptr);
}

TEST_F(TableDataTest, TankLevelsOfTheCurrentStage) {
    WriteAll();
    TableDataManager t;
    ASSERT_TRUE(Load(t));
    // hasRow tells whether a range contains exp. lastLevel is the level of the last row whose
    // MaxExp lies below exp, or of the stage's first row when there is none.
    struct Case { int stage, exp; int level; bool hasRow; bool isMax; int lastLevel; };
    const Case cases[] = {
        {1, 0, 1, true, false, 1},
        {1, 9, 1, true, false, 1},
        {1, 10, 2, true, false, 1},   // the last row whose MaxExp is below 10 is level 1
        {1, 22, 1, false, false, 2},  // in the gap between 19 and 25: no row, level 1
        {1, 40, 3, true, true, 2},
        {1, 41, 1, false, false, 3},  // past the table
        {2, 50, 1, true, true, 1},
        {3, 5, 1, false, true, 1},    // a stage without rows: maximum 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " exp " << c.exp);
        // IsTankMaxLevel and the last-level lookups take no experience and read it from the game
        // state, so the state must hold the same value that is passed to GetLevel.
        SetStage(t, c.stage, c.exp);
        EXPECT_EQ(t.GetTankLevelData(c.exp) != nullptr, c.hasRow);
        // Without a matching row the level falls back to 1. At 41 experience the tank therefore
        // counts as level 1 although the table ends at level 3.
        EXPECT_EQ(t.GetLevel(c.exp), c.level);
        // The current level is compared with the highest of the stage. Experience 40 gives 3
        // against 3, so true; 41 falls back to 1 against 3, so false; stage 3 gives 1 against 1,
        // so true.
        EXPECT_EQ(t.IsTankMaxLevel(), c.isMax);
        EXPECT_EQ(t.GetTankLastLevel(), c.lastLevel);
        const TankLevelData* last = t.GetTankLastLevelData();
        // Only a stage without rows has no last row. The level lookup still answers 1 there, so
        // callers of the row lookup need the null check and callers of the level do not.
        EXPECT_EQ(last != nullptr, c.stage != 3);
        if (last) {
            EXPECT_EQ(last->Level, c.lastLevel);
        }
    }
}

TEST_F(TableDataTest, FactoryRowsFallBackAndMaxLevels) {
    WriteAll();
    TableDataManager t;
    ASSERT_TRUE(Load(t));
    SetStage(t, 1);
    // The row found is identified by stage and level, because a fallback may return a row of
    // another level or even another stage.
    struct Case { FactoryUpgradeType type; int level; int wantStage, wantLevel; };
    const Case cases[] = {
        {FactoryUpgradeType::Hp, 2, 1, 2},
        {FactoryUpgradeType::Hp, 99, 1, 10},     // past the last level: the highest of the stage
        {FactoryUpgradeType::Hp, 0, 1, 10},
        {FactoryUpgradeType::Speed, 1, 2, 1},    // no row of stage 1: the type's first row
    };
    for (const Case& c : cases) {
        const FactoryUpgradeData* d = t.GetFactoryUpgradeData(c.type, c.level);
        ASSERT_TRUE(d) << c.level;
        EXPECT_EQ(d->StageNo, c.wantStage) << c.level;
        EXPECT_EQ(d->Level, c.wantLevel) << c.level;
    }
    // Null is returned only when the type has no row in any stage; otherwise a fallback row is
    // found.
    EXPECT_EQ(t.GetFactoryUpgradeData(FactoryUpgradeType::Cargo, 1), nullptr);

    // The maximum is the highest Level value of the stage, 10 here, although the level 3 row comes
    // later in the file.
    EXPECT_TRUE(t.IsMaxLevel(FactoryUpgradeType::Hp, 10));
    EXPECT_FALSE(t.IsMaxLevel(FactoryUpgradeType::Hp, 3));
    EXPECT_TRUE(t.IsMaxLevel(FactoryUpgradeType::Speed, 0));  // no row of this stage: max 0
    // The level must equal the maximum: 1 is above the maximum of 0 and still gives false. The
    // stage 2 row that the lookup above falls back to does not count towards this maximum.
    EXPECT_FALSE(t.IsMaxLevel(FactoryUpgradeType::Speed, 1));
    EXPECT_TRUE(t.IsMaxLevel(FactoryUpgradeType::Cargo, 0));  // a type without rows
    EXPECT_FALSE(t.IsMaxLevel(FactoryUpgradeType::Cargo, 1));
}

TEST_F(TableDataTest, QuestChainAdvancesOnlyOnTakenRewards) {
    WriteAll();
    TableDataManager t;
    ASSERT_TRUE(Load(t));
    std::set<int> taken;
    // The set is captured by reference, so each insert below changes the answer without setting
    // the callback again. Only stage 1 ever has taken rewards.
    t.gameState.isGetRewardQuest = [&](int stage, int id) { return stage == 1 && taken.count(id) > 0; };

    // Before any sort the stored list is in file order; the lookup sorts it in place.
    EXPECT_EQ(t.QuestDatas.at(1).front()->Id, 30);
    // The call returns a pointer to the stored list itself, not a copy, so the new order remains
    // for every later reader of that stage.
    std::vector<const QuestData*>* list = t.GetCurrentStageQuestDatas(1);
    ASSERT_EQ(list, &t.QuestDatas.at(1));
    std::vector<int> ids;
    for (const QuestData* q : *list) ids.push_back(q->Id);
    EXPECT_EQ(ids, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(t.GetCurrentStageQuestDatas(5), nullptr);

    // The current quest is the first in sorted order whose reward has not been taken.
    EXPECT_EQ(t.GetCurrentQuestData(1)->Id, 10);
    taken.insert(20);  // a later quest's reward does not skip the earlier one
    EXPECT_EQ(t.GetCurrentQuestData(1)->Id, 10);
    taken.insert(10);
    // Quest 20 was taken earlier, so taking 10 moves straight on to 30.
    EXPECT_EQ(t.GetCurrentQuestData(1)->Id, 30);
    taken.insert(30);
    // Null has two causes that the caller cannot tell apart here: all rewards of the stage are
    // taken, or, as in the next check, the stage has no quests.
    EXPECT_EQ(t.GetCurrentQuestData(1), nullptr);
    EXPECT_EQ(t.GetCurrentQuestData(4), nullptr);

    // Ids are per stage.
    EXPECT_EQ(t.GetQuestData(2, 10)->QuestType, QuestType::Upgrade);
    EXPECT_EQ(t.GetQuestData(1, 10)->QuestType, QuestType::Build);
    EXPECT_EQ(t.GetQuestData(1, 99), nullptr);
}

TEST_F(TableDataTest, ShopRowsOnSale) {
    WriteAll();
    TableDataManager t;
    ASSERT_TRUE(Load(t));
    std::vector<int> boxes;
    for (const ShopTableData* s : t.GetShopTableDatas(ItemType::Soldier)) boxes.push_back(s->BoxId);
    EXPECT_EQ(boxes, (std::vector<int>{1, 5}));  // Sell 0 and Sell 2 are left out
    EXPECT_EQ(t.GetShopTableDatas(ItemType::Gold).size(), 1u);
    EXPECT_TRUE(t.GetShopTableDatas(ItemType::Key).empty());
}

TEST_F(TableDataTest, SoldierLookupsAndEquippedSoldiers) {
    WriteAll();
    TableDataManager t;
    ASSERT_TRUE(Load(t));
    // Id, level and grade must all match. The next check asks for the same id and level with
    // another grade and gets null.
    EXPECT_FLOAT_EQ(t.GetSoldierTableData(1, 2, SoldierGrade::Normal)->AbilityTypeA_Value, 0.6f);
    EXPECT_EQ(t.GetSoldierTableData(1, 2, SoldierGrade::Elite), nullptr);
    EXPECT_EQ(t.GetSoldierType(2), SoldierType::Gunner);
    EXPECT_EQ(t.GetSoldierType(77), SoldierType::None);

    const SoldierTableData* dan = t.GetSoldierTableData(1, 1, SoldierGrade::Normal);
    const SoldierTableData* dot = t.GetSoldierTableData(4, 1, SoldierGrade::Normal);
    const SoldierTableData* dee = t.GetSoldierTableData(3, 1, SoldierGrade::Elite);
    // Despite its name the comparison needs the same soldier type as well as the same grade, and a
    // null on either side here makes it false.
    EXPECT_TRUE(TableDataManager::IsEqualSoldierGrade(dan, dot));
    EXPECT_FALSE(TableDataManager::IsEqualSoldierGrade(dan, dee));
    EXPECT_FALSE(TableDataManager::IsEqualSoldierGrade(dan, nullptr));

    struct Owned { int dataId, id, level, soldierGrade; };
    const Owned owned[] = {{1, 1, 2, 1}, {2, 2, 1, 1}, {3, 3, 1, 2}, {4, 4, 1, 1}, {5, 1, 9, 1} /* no row */};
    // Owned soldiers are compared through the table rows found by their id, level and grade. Dan
    // at level 2 equals Dot at level 1, so the level only serves to find the row; Gus has the same
    // grade but another type and differs.
    EXPECT_TRUE(t.IsEqualSoldierGrade(&owned[0], &owned[3]));
    EXPECT_FALSE(t.IsEqualSoldierGrade(&owned[0], &owned[1]));
    EXPECT_FALSE(t.IsEqualSoldierGrade(&owned[0], &owned[4]));  // a soldier without table row

    // Each slot holds whether it is open and the dataId of its soldier. Only 1 and 3 give a
    // result: 2 is closed, 5 is owned but has no row for level 9, and 0 and 42 match no owned
    // soldier.
    std::vector<TableGameState::Slot> slots = {{true, 1}, {false, 2} /* closed */, {true, 5}, {true, 0}, {true, 3}, {true, 42}};
    // The slots are captured by reference, so assigning a new list later is enough to change what
    // the manager sees.
    t.gameState.soldierSlots = [&] { return slots; };
    t.gameState.findSoldier = [&](int dataId) -> std::optional<TableGameState::OwnedSoldier> {
        // Slots refer to the owned soldier's dataId, which is not the table id: dataId 5 is
        // another Dan with table id 1.
        for (const Owned& o : owned)
            if (o.dataId == dataId) return TableGameState::OwnedSoldier{o.id, o.level, static_cast<SoldierGrade>(o.soldierGrade)};
        return std::nullopt;
    };
    const std::vector<const SoldierTableData*>& first = t.GetEquipSoldiers();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->Name, "Dan");
    EXPECT_EQ(first[0]->Level, 2);
    EXPECT_EQ(first[1]->Name, "Dee");
    // The same list is refilled on the next call.
    slots = {{true, 2}};
    // This call also changes what first refers to. A caller that needs the earlier result after
    // another call has to copy the list.
    const std::vector<const SoldierTableData*>& second = t.GetEquipSoldiers();
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->Name, "Gus");
}
