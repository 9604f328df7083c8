// The boot load: first-run keys, the two migrations, quests gained from the table, the
// stage switch, and unreadable records kept under backup keys.
#include "SaveFixture.h"

#include "game/core/PlayerNotice.h"
#include "game/data/TableDataManager.h"

#include <fstream>

#include <algorithm>

namespace savetest {
namespace {

using namespace game;

// Checks what loading the save at start does to the stored records: which ones it creates, moves,
// extends, clamps, mends or sets aside. A test puts raw text into the preference store, loads it
// with Boot or Restart, and then looks at the manager's memory, the store or both, since a
// correction has to reach both. Many keys end in a stage number, such as TankData_1, so the play
// stage held in GameData decides which records are read. Trouble with the file itself reaches the
// player through PlayerNotice.
TEST_F(SaveTest, FirstRunWritesExactlyTheStartingRecords) {
    UserDataManager* m = Boot();
    EXPECT_EQ(loadCalls_, 1);
    struct {
        const char* key;
        bool present;
    } cases[] = {
        {"GameData", true},       {"TutorialData", true},   {"TankData_1", true},      {"FactoryData_1", true},
        {"RadarData_1", true},    {"UserItemData", true},   {"QuestData_1", true},     {"SoldierSlotData", true},
        {"EtcUserInfo", false},   {"GamePlayTime", false},  {"BuildingData_1", false}, {"SoldierData", false},
        {"DropItemData_1", false}, {"SupplyBoxData_1", false}, {"DropBoxData_1", false}, {"VehicleData_1", false},
        {"NotiData_1", false},    {"PrisonData_1", false},  {"BossData_1", false},     {"ShopRvData", false},
    };
    for (auto c : cases) EXPECT_EQ(Store().HasKey(c.key), c.present) << c.key;
    // Eight rows above are marked present, so this count catches a key that the table does not
    // list.
    EXPECT_EQ(Store().Keys().size(), 8u) << "nothing beyond the starting records";

    UserSaveData g = StoredGameData();
    EXPECT_EQ(g.playStage, 1);
    EXPECT_EQ(g.stageLoop, 0);
    EXPECT_EQ(g.gold + g.oil + g.gem, 0);

    // The quest list follows the chain order (Index), not the file order.
    auto quests = Stored<QuestSaveData>("QuestData_1").QuestCompleteDatas;
    std::vector<int> ids;
    for (auto& q : quests) {
        ids.push_back(q.id);
        EXPECT_EQ(q.stage, 1);
        EXPECT_FALSE(q.isStart || q.isComplete || q.isGetReward || q.completeGoalAmount);
    }
    EXPECT_EQ(ids, (std::vector<int>{10, 20, 30, 40}));

    auto slots = Stored<SoldierSlotSaveData>("SoldierSlotData").SoldierSlotDatas;
    // The lines below index slots 0 to 2, so a shorter list must stop the test here.
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].slotType, SoldierSlotType::Slot_1);
    EXPECT_EQ(slots[1].slotType, SoldierSlotType::Slot_2);
    EXPECT_EQ(slots[2].slotType, SoldierSlotType::Slot_Drone_1);
    EXPECT_TRUE(slots[0].open);
    EXPECT_FALSE(slots[1].open);
    EXPECT_TRUE(slots[2].open);
    EXPECT_EQ(m->GetFactoryDataLevel(FactoryUpgradeType::Damage), 0) << "the mirror is filled at first run";
}

TEST_F(SaveTest, ASecondStartReadsWhatTheFirstWrote) {
    UserDataManager* m = Boot();
    // The calls touch many different records, and no save is asked for afterwards. What they
    // change must be in the store by the time the manager is started again.
    m->AddGold(120);
    m->AddGem(7);
    m->SetItemData_Key(3);
    m->AddTankExp(15);
    m->SetFactoryUpgrade(FactoryUpgradeType::Speed);
    m->SetNewSoldierData(2, SoldierGrade::Elite);
    m->SetSoundState(1);
    m->SetTutorial(TutorialType::SoldierEquip);
    // The tick count is larger than 2 to the 53rd, up to which a double can hold each whole
    // number. A detour through floating point on the way to the store and back would change its
    // last digits.
    m->AddBoss(5, 637'000'000'123'456'789);
    // Comparing the JSON text covers the saved members of both records without naming them. It is
    // taken before Restart; from then on the test uses the manager that Restart returns.
    std::string before = savejson::ToJson(m->bossData) + savejson::ToJson(m->soldierData);

    UserDataManager* again = Restart();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Gold(), 120);
    EXPECT_EQ(again->Gem(), 7);
    EXPECT_EQ(again->Key(), 3);
    EXPECT_EQ(again->tankData.exp, 15);
    EXPECT_EQ(again->GetFactoryDataLevel(FactoryUpgradeType::Speed), 1);
    EXPECT_EQ(again->GetSoundState(), 1);
    EXPECT_EQ(again->tutorialData.TutorialDatas, std::vector<TutorialType>{TutorialType::SoldierEquip});
    EXPECT_EQ(savejson::ToJson(again->bossData) + savejson::ToJson(again->soldierData), before);
}

// Says which records a row plants: the older keys without a stage number and, if asked for, a
// numbered factory record that competes with the older one.
struct MigrationCase {
    const char* name;
    bool oldFactory, oldRadar, newFactoryToo;
};

TEST_F(SaveTest, OlderFactoryAndRadarKeysMoveToThePlayStage) {
    const MigrationCase cases[] = {
        {"both older keys", true, true, false},
        {"factory only", true, false, false},
        {"radar only", false, true, false},
        {"older factory beats a newer record", true, false, true},
    };
    for (const MigrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one store. A FactoryData_3 left over from the row before would otherwise
        // be taken for this row's result.
        Store().DeleteAll();
        UserSaveData g;
        // Stage 3 and not 1, so that the moved records prove they follow the play stage and not a
        // fixed number.
        g.playStage = 3;
        PutGameData(g);
        FactorySaveData f;
        f.hpLevel = 4;
        f.cargoLevel = 2;
        if (c.oldFactory) Store().SetString("FactoryData", savejson::ToJson(f));
        // The competing record says 9 where the older one says 4, so the level found after the
        // load tells which of them won. The older one does, with 4.
        if (c.newFactoryToo) Store().SetString("FactoryData_3", R"({"hpLevel":9})");
        if (c.oldRadar) Store().SetString("RadarData", R"({"level":5})");

        UserDataManager* m = Restart();
        EXPECT_FALSE(Store().HasKey("FactoryData"));
        EXPECT_FALSE(Store().HasKey("RadarData"));
        if (c.oldFactory) {
            EXPECT_EQ(Stored<FactorySaveData>("FactoryData_3").hpLevel, 4);
            EXPECT_EQ(Stored<FactorySaveData>("FactoryData_3").cargoLevel, 2);
            EXPECT_EQ(m->GetFactoryDataLevel(FactoryUpgradeType::Hp), 4);
        } else {
            // Without an older record to move, the load still creates the stage's factory record,
            // at level 0.
            EXPECT_EQ(Stored<FactorySaveData>("FactoryData_3").hpLevel, 0);
        }
        EXPECT_EQ(Stored<RadarSaveData>("RadarData_3").level, c.oldRadar ? 5 : 0);
        EXPECT_FALSE(Store().HasKey("FactoryData_1")) << "stage 3 is played; stage 1 keys stay untouched";
    }
}

TEST_F(SaveTest, StoredQuestListGainsQuestsAddedToTheTableAndKeepsRetiredOnes) {
    struct Case {
        const char* name;
        std::string stored;
        std::vector<int> expectedIds;
        bool rewritten;
    };
    // Stage 1 has quests 10, 20, 30 and 40. Missing ones go to the end in that order and stored
    // entries keep their places, so 10, 20, 99 becomes 10, 20, 99, 30, 40, and 99 stays although
    // it is not one of the four. An entry counts by stage and id together: quest 10 of stage 2
    // does not stand in for quest 10 of stage 1, and the third row ends with 10 twice.
    const Case cases[] = {
        {"quest 30 and 40 added since", R"({"QuestCompleteDatas":[{"stage":1,"id":10,"isStart":true},{"stage":1,"id":20},{"stage":1,"id":99,"isComplete":true}]})",
         {10, 20, 99, 30, 40}, true},
        {"complete list is left as written",
         R"({ "QuestCompleteDatas" : [{"stage":1,"id":10},{"stage":1,"id":20},{"stage":1,"id":30},{"stage":1,"id":40}] })",
         {10, 20, 30, 40}, false},
        {"an entry of another stage does not count", R"({"QuestCompleteDatas":[{"stage":2,"id":10}]})", {10, 10, 20, 30, 40},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        Store().SetString("QuestData_1", c.stored);
        UserDataManager* m = Restart();
        std::vector<int> ids;
        for (auto& q : m->questData.QuestCompleteDatas) ids.push_back(q.id);
        EXPECT_EQ(ids, c.expectedIds);
        // The text is compared exactly, so a rewrite with the same content but other spacing would
        // be noticed too.
        EXPECT_EQ(Store().GetString("QuestData_1") != c.stored, c.rewritten);
        // In the third row this must find the entry just added, because the stored quest 10
        // belongs to stage 2.
        auto* kept = m->GetQuestCompleteData(1, 10);
        ASSERT_NE(kept, nullptr);
    }
}

TEST_F(SaveTest, StageSwitchResetsStageCurrenciesAndStartsTheNextStageFresh) {
    UserDataManager* m = Boot();
    // Fills values of both kinds: gold, oil, tank experience, factory and radar levels, which
    // start anew with a stage, and gems, keys and badges, which the player carries along.
    m->AddGold(500);
    m->AddOil(40);
    m->AddGem(9);
    m->SetItemData_Key(2);
    m->SetItemData_Badge(6);
    m->AddTankExp(33);
    m->SetFactoryUpgrade(FactoryUpgradeType::Hp);
    m->SetRadarUpgrade();
    m->SetBuildingData(BuildType::Market);
    m->AddDropItem(1, 1, 2, 3, {ItemType::Gold, 5}, 100);
    m->AddDropBox(101, 1, 2, 3, {101, 3001, 30}, 1);
    m->AddVehicle(7, 99);

    // SaveStage comes first because the stage records are kept under numbered keys: LoadStageData
    // must already see stage 2 as the one in play.
    m->SaveStage(2);
    m->LoadStageData();

    EXPECT_EQ(m->Gold(), 0);
    EXPECT_EQ(m->Oil(), 0);
    EXPECT_EQ(m->Gem(), 9);
    EXPECT_EQ(m->Key(), 2);
    EXPECT_EQ(m->Badge(), 6);
    UserSaveData g = StoredGameData();
    EXPECT_EQ(g.playStage, 2);
    EXPECT_EQ(g.gold, 0);
    EXPECT_EQ(g.gem, 9);
    EXPECT_EQ(Stored<TankSaveData>("TankData_2").exp, 0);
    auto f = Stored<FactorySaveData>("FactoryData_2");
    // The five levels are added up, so one comparison shows that no upgrade came over from stage
    // 1.
    EXPECT_EQ(f.hpLevel + f.damageLevel + f.fireSpeedLevel + f.cargoLevel + f.speedLevel, 0);
    EXPECT_EQ(m->GetFactoryDataLevel(FactoryUpgradeType::Hp), 0);
    EXPECT_EQ(Stored<RadarSaveData>("RadarData_2").level, 0);
    EXPECT_EQ(Stored<TankSaveData>("TankData_1").exp, 33) << "stage 1's records stay as they were";
    EXPECT_TRUE(m->dropItemData.DropItemDatas.empty());
    EXPECT_TRUE(m->dropBoxData.DropBoxDatas.empty());

    // The quest list keeps stage 1's entries and gains stage 2's.
    std::vector<std::pair<int, int>> quests;
    for (auto& q : m->questData.QuestCompleteDatas) quests.emplace_back(q.stage, q.id);
    // Quest 10 appears under both stages as two separate entries, since stage and id together
    // identify a quest.
    EXPECT_EQ(quests, (std::vector<std::pair<int, int>>{{1, 10}, {1, 20}, {1, 30}, {1, 40}, {2, 10}, {2, 11}}));
    // Records absent for stage 2 keep what memory held, until they are next written.
    EXPECT_EQ(m->vehicleData.VehicleDatas.size(), 1u);
    EXPECT_FALSE(m->IsBuildingData("Market")) << "the entry is of stage 1";
    EXPECT_FALSE(Store().HasKey("VehicleData_2"));
    // Adding a vehicle saves the whole list in memory. The new record for stage 2 therefore holds
    // vehicle 7 from before the switch as well as vehicle 8.
    m->AddVehicle(8, 5);
    EXPECT_EQ(Stored<VehicleSaveData>("VehicleData_2").VehicleDatas.size(), 2u);
}

// ---------------------------------------------------------------------------
// Unreadable and mended records
// ---------------------------------------------------------------------------
struct BadCase {
    const char* name;
    const char* key;
    std::string text;
    const char* logged;  // "cannot be read" (loaded as absent) or "was mended" (good members kept)
};

// The three encrypted texts are made at run time and get through different numbers of steps: the
// first was encrypted under a different key, the second decrypts but is cut off in the middle of
// its JSON, and the third is well-formed JSON with a word where gold needs a number.
std::vector<BadCase> BadCases() {
    std::string wrongKey = GameDataCipher::Encode(UserSaveData{}, std::string(32, 'w'));
    std::string notJson = GameDataCipher::EncryptText("{\"playStage\":", GameDataCipher::Key());
    std::string wrongKind = GameDataCipher::EncryptText(R"({"gold":"lots","gem":40})", GameDataCipher::Key());
    // Two outcomes are told apart. Text that cannot be decoded or parsed, or that is not an
    // object, makes the record count as absent; plain JSON under GameData belongs here because
    // that record is stored encrypted. An object with a member of the wrong kind or out of range
    // is mended and keeps its other members.
    return {
        {"GameData not Base64", "GameData", "%%%not base64%%%", "cannot be read"},
        {"GameData under another key", "GameData", wrongKey, "cannot be read"},
        {"GameData decrypts to broken JSON", "GameData", notJson, "cannot be read"},
        {"GameData as plain JSON", "GameData", R"({"playStage":4})", "cannot be read"},
        {"GameData with a text for gold", "GameData", wrongKind, "was mended"},
        {"tank record cut short", "TankData_1", R"({"exp":)", "cannot be read"},
        {"tutorial list is a number", "TutorialData", R"({"TutorialDatas":5})", "was mended"},
        {"soldier record is an array", "SoldierData", "[1,2,3]", "cannot be read"},
        {"settings record is not JSON", "EtcUserInfo", "{soundState", "cannot be read"},
        {"building record has a number for the name", "BuildingData_1",
         R"({"StageBuildingDatas":[{"stage":1,"buildingName":3}]})", "was mended"},
        {"boss ticks out of range", "BossData_1", R"({"BossIds":[4],"BossDatas":[{"dataId":1,"time":1e300}]})",
         "was mended"},
        {"older factory record broken", "FactoryData", "{oops", "cannot be read"},
    };
}

TEST_F(SaveTest, BadRecordsAreKeptAsideReportedAndWrittenAfresh) {
    // The load is expected to complain in each row, and Quiet keeps that out of the test output.
    // LogCapture still receives the messages, which the checks below depend on.
    engine::Log::SetQuiet(true);
    for (const BadCase& c : BadCases()) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        // Something good beside the bad record, which must survive the load.
        Store().SetString("UserItemData", R"({"key":7,"badge":2})");
        Store().SetString(c.key, c.text);
        engine::LogCapture log;
        UserDataManager* m = Restart();
        EXPECT_EQ(loadCalls_, 1) << "the load finishes";
        // The counter is set back after each load, so the next row can again expect exactly one.
        loadCalls_ = 0;
        // The backup must hold the text exactly as it was stored, before any mending.
        EXPECT_EQ(Store().GetString(UserDataManager::BackupKey(c.key, 1)), c.text);
        EXPECT_TRUE(log.Contains(std::string("\"") + c.key + "\" " + c.logged)) << log.Text();
        EXPECT_EQ(m->Key(), 7);
        EXPECT_EQ(m->Badge(), 2);
        // FactoryData is the older key without a stage number, which the load removes. The other
        // bad records are replaced under their own keys, so the two cases need different checks.
        if (std::string(c.key) == "FactoryData") {
            EXPECT_FALSE(Store().HasKey("FactoryData")) << "the broken older record is gone, its text kept";
        } else {
            EXPECT_NE(Store().GetString(c.key), c.text) << "written afresh: the same error does not come back";
        }
        EXPECT_FALSE(log.Contains(c.text)) << "the damaged text itself is never logged";

        // The next start finds nothing to complain about.
        engine::LogCapture again;
        Restart();
        loadCalls_ = 0;
        EXPECT_FALSE(again.Contains("UserDataManager: the saved record")) << again.Text();
    }
    engine::Log::SetQuiet(false);
}

TEST_F(SaveTest, AMendedRecordKeepsItsGoodMembers) {
    engine::Log::SetQuiet(true);
    PutGameData(UserSaveData{});
    Store().SetString("GameData", GameDataCipher::EncryptText(R"({"playStage":2,"stageLoop":3,"gold":"lots","gem":40})",
                                                               GameDataCipher::Key()));
    // The key ends in 2 because the damaged GameData still yields playStage 2. If that member were
    // lost along with the gold, the load would turn to stage 1 and never read this record.
    Store().SetString("BossData_2", R"({"BossIds":[4,"x",5],"BossDatas":[{"dataId":1,"time":1e300}]})");
    Store().SetString("EtcUserInfo", R"({"soundState":1,"vibState":"off","reviewState":1})");
    UserDataManager* m = Boot();
    EXPECT_EQ(m->PlayStage(), 2);
    EXPECT_EQ(m->StageLoop(), 3);
    EXPECT_EQ(m->Gem(), 40);
    EXPECT_EQ(m->Gold(), 0) << "the bad member takes its default";
    EXPECT_EQ(m->bossData.BossIds, (std::vector<int>{4, 5})) << "a bad list item is left out";
    // Damage is cut out as narrowly as possible. The item "x" in BossIds is dropped, but the entry
    // in BossDatas stays with its dataId, and just its time falls back to 0.
    ASSERT_EQ(m->bossData.BossDatas.size(), 1u);
    EXPECT_EQ(m->bossData.BossDatas[0].dataId, 1);
    EXPECT_EQ(m->bossData.BossDatas[0].time, 0);
    EXPECT_EQ(m->GetSoundState(), 1);
    EXPECT_EQ(m->GetReviewState(), 1);
    EXPECT_EQ(m->GetVibState(), 0);
    // This reads the store and not the manager: the mended values must be written during the load,
    // without waiting for a later change.
    EXPECT_EQ(StoredGameData().gem, 40) << "written back mended";
    EXPECT_EQ(Stored<BossSaveData>("BossData_2").BossIds, (std::vector<int>{4, 5}));
    engine::Log::SetQuiet(false);
}

// A saved stage and radar level, with the values the load should turn them into. wantStage also
// picks the key under which the radar record is planted.
struct RangeCase {
    const char* name;
    int stagesShipped;  // 0: no stage list loaded
    int playStage;
    int radarLevel;
    int wantStage;
    int wantRadar;
};

TEST_F(SaveTest, SavedNumbersOutsideTheTablesAreClampedAndTheRestKept) {
    // Stages 1 and 2 have radar levels 0..3 in these tables.
    auto& radar = TableDataManager::instance()->RadarDatas;
    // radar refers to the manager's own table, which outlives this test, while saved is a copy.
    // The copy is put back at the end so that later tests see the loaded table again.
    auto saved = radar;
    radar.clear();
    for (int stage : {1, 2})
        for (int level = 0; level <= 3; ++level) radar.push_back(RadarUpgradeData{stage, level, 10.f * level, PriceType::Oil, 5});
    // Each number moves to the nearest valid one: stages 0 and -7 become 1, and 9 becomes 2 when
    // two stages are shipped. Radar level 2147483647 becomes 3 and -5 becomes 0, the ends of the
    // table. With no stage list loaded there is no upper limit to test a stage against, so the
    // rows with 0 stages shipped stay at stage 1 or below.
    const RangeCase cases[] = {
        {"radar level at the int limit", 0, 1, 2147483647, 1, 3},
        {"radar level below zero", 0, 1, -5, 1, 0},
        {"radar level in range", 0, 1, 2, 1, 2},
        {"stage zero", 0, 0, 1, 1, 1},
        {"stage below zero", 0, -7, 1, 1, 1},
        {"stage past the last shipped one", 2, 9, 1, 2, 1},
        {"last shipped stage", 2, 2, 3, 2, 3},
    };
    engine::Log::SetQuiet(true);
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        UserSaveData d;
        d.playStage = c.playStage;
        d.stageLoop = 2;
        d.gem = 33;
        PutGameData(d);
        const std::string radarText = R"({"level":)" + std::to_string(c.radarLevel) + "}";
        // Planted under the stage that should result, not the one saved: with stage 9 in GameData
        // the load has to arrive at RadarData_2.
        Store().SetString("RadarData_" + std::to_string(c.wantStage), radarText);
        engine::LogCapture log;
        // Set before Restart, because the stage is clamped during the load.
        stagesShipped_ = c.stagesShipped;
        UserDataManager* m = Restart();
        loadCalls_ = 0;
        EXPECT_EQ(m->PlayStage(), c.wantStage);
        EXPECT_EQ(m->StageLoop(), 2) << "the loop count stays";
        EXPECT_EQ(m->Gem(), 33) << "gems stay";
        EXPECT_EQ(m->GetRadarData().level, c.wantRadar);
        EXPECT_EQ(Stored<RadarSaveData>("RadarData_" + std::to_string(c.wantStage)).level, c.wantRadar);
        EXPECT_EQ(StoredGameData().playStage, c.wantStage);
        // The old radar text is expected under a backup key just when its level had to change; a
        // level in range must leave no copy.
        const bool radarClamped = c.radarLevel != c.wantRadar;
        EXPECT_EQ(Store().GetString(UserDataManager::BackupKey("RadarData_" + std::to_string(c.wantStage), 1)),
                  radarClamped ? radarText : "");
        // When the stage was not clamped the two numbers are equal and the key rightly exists, so
        // the second half limits the check to the clamped rows.
        EXPECT_FALSE(Store().HasKey("QuestData_" + std::to_string(c.playStage)) && c.playStage != c.wantStage)
            << "no keys of a stage that does not exist";
        EXPECT_EQ(log.Contains("level " + std::to_string(c.radarLevel) + " is out of range"), radarClamped);
        // Each record is backed up on its own account. Stage 9 leaves a copy of GameData and none
        // of RadarData_2, while the level at the int limit does the reverse with RadarData_1.
        EXPECT_EQ(Store().HasKey(UserDataManager::BackupKey("GameData", 1)), c.playStage != c.wantStage);
    }
    engine::Log::SetQuiet(false);
    stagesShipped_ = 0;
    radar = saved;
}

TEST_F(SaveTest, ABackupIsNeverOverwrittenByLaterDamage) {
    engine::Log::SetQuiet(true);
    Store().SetString("SoldierData", "first damage");
    Boot();
    Restart();  // the same damage again: no second copy
    EXPECT_FALSE(Store().HasKey(UserDataManager::BackupKey("SoldierData", 2)));
    // Different damage under the same key must take the next backup number, leaving the first copy
    // as it was.
    Store().SetString("SoldierData", "second damage");
    Restart();
    EXPECT_EQ(Store().GetString(UserDataManager::BackupKey("SoldierData", 1)), "first damage");
    EXPECT_EQ(Store().GetString(UserDataManager::BackupKey("SoldierData", 2)), "second damage");
    engine::Log::SetQuiet(false);
}

TEST_F(SaveTest, EmptyStoredTextCountsAsAbsent) {
    // An empty text must lead to the same result as a first run: the starting values are written,
    // and no backup is made because there is no damaged text to keep.
    Store().SetString("GameData", "");
    Store().SetString("TankData_1", "");
    UserDataManager* m = Boot();
    EXPECT_EQ(m->PlayStage(), 1);
    EXPECT_EQ(StoredGameData().playStage, 1);
    EXPECT_EQ(Stored<TankSaveData>("TankData_1").exp, 0);
    EXPECT_FALSE(Store().HasKey(UserDataManager::BackupKey("GameData", 1)));
}

}  // namespace
}  // namespace savetest

namespace savetest {
namespace {

using namespace game;

TEST_F(SaveTest, SlotsNamingNoOwnedSoldierAreEmptied) {
    // One soldier is owned, with dataId 2 and id 1. The slots name 2, 9 and 4, so the first keeps
    // its soldier and the others fall to 0. A slot's equipId is matched with dataId; a match on id
    // would have emptied the first slot too.
    Store().SetString("SoldierData", R"({"SoldierDatas":[{"dataId":2,"id":1,"level":1,"soldierGrade":1,"equip":true,"slotType":1}]})");
    Store().SetString("SoldierSlotData", R"({"SoldierSlotDatas":[{"slotType":1,"open":true,"equipId":2},)"
                                         R"({"slotType":2,"open":true,"equipId":9},{"slotType":101,"open":true,"equipId":4}]})");
    engine::LogCapture log;
    UserDataManager* m = Boot();
    std::vector<int> ids;
    for (const SoldierSlotData& s : m->soldierSlotData.SoldierSlotDatas) ids.push_back(s.equipId);
    EXPECT_EQ(ids, (std::vector<int>{2, 0, 0})) << "only the owned soldier keeps its slot";
    EXPECT_EQ(log.Count("who is not owned"), 2);
    // The slots are read back from the store as well, since the emptied ones must be saved during
    // the load.
    std::vector<int> stored;
    for (const SoldierSlotData& s : Stored<SoldierSlotSaveData>("SoldierSlotData").SoldierSlotDatas) stored.push_back(s.equipId);
    EXPECT_EQ(stored, ids);
}

TEST_F(SaveTest, TheStoreTellsThePlayerOnceAboutItsFile) {
    engine::Log::SetQuiet(true);
    // Throws away notices left by earlier tests, so that the comparison below sees just the one
    // its own row causes.
    PlayerNotice::TakeAll();
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*prepare)(const std::filesystem::path& folder);
        const char* notice;
    };
    // In the first row the folder is usable but its prefs.db is no database, so the old save is
    // lost while a new one can be made. In the second, "blocked" is a file, so no folder can exist
    // beneath it and the store has nowhere to write.
    const Case cases[] = {
        {"a file that is not a database",
         [](const std::filesystem::path& f) { std::ofstream(f / "prefs.db") << "not a database at all, just text"; },
         UserDataManager::kNoticeSaveLost},
        {"a data folder that cannot hold a file",
         [](const std::filesystem::path& f) {
             std::ofstream(f / "blocked") << "x";
             engine::Platform::SetDataDir(f / "blocked" / "inside");
         },
         UserDataManager::kNoticeCannotSave},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The open store has to be closed before the data folder changes, or it would go on using
        // the file it already has. It is closed again at the end of the row, before the temporary
        // folder goes out of scope.
        engine::PreferenceStore::CloseDefault();
        TempFolder folder("notice");
        engine::Platform::SetDataDir(folder.path());
        // Runs after SetDataDir because the second row sets the data folder itself and must have
        // the last word.
        c.prepare(folder.path());
        Restart();
        EXPECT_EQ(PlayerNotice::TakeAll(), std::vector<std::string>{c.notice});
        Manager()->AddGold(5);  // later saves say nothing more
        EXPECT_FALSE(PlayerNotice::HasPending());
        engine::PreferenceStore::CloseDefault();
    }
    // Points back to the fixture's own folder, so that nothing later looks for the folder of a
    // finished row.
    engine::Platform::SetDataDir(folder_->path());
    engine::Log::SetQuiet(false);
}

TEST_F(SaveTest, ADamagedFileKeepsWhatCanBeReadAndLaterSavesLast) {
    engine::Log::SetQuiet(true);
    PlayerNotice::TakeAll();
    UserDataManager* m = Boot();
    m->AddGem(12);
    m->SetItemData_Key(4);
    // The file is about to be changed from outside, so the store must let go of it first.
    engine::PreferenceStore::CloseDefault();
    // Damage the file: its last page is cut off.
    const std::filesystem::path file = folder_->path() / "prefs.db";
    // File sizes are unsigned, so the subtraction needs a file of at least 4096 bytes; a smaller
    // one would wrap to a huge size.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 4096);
    m = Restart();
    // The damaged file is kept beside the new one under its own name, so its content is not lost
    // when a fresh prefs.db takes its place.
    EXPECT_TRUE(std::filesystem::exists(folder_->path() / "prefs.db.damaged"));
    EXPECT_EQ(PlayerNotice::TakeAll().size(), 1u);
    EXPECT_TRUE(Store().IsPersistent());
    m->AddGem(1);
    m = Restart();
    // How much of the earlier 12 gems survives the cut is left open. The test asks just for the 1
    // gem added afterwards, which proves that the new file is written and read back.
    EXPECT_GE(m->Gem(), 1) << "saves after the mend reach the fresh file";
    EXPECT_FALSE(PlayerNotice::HasPending());
    engine::Log::SetQuiet(false);
}

}  // namespace
}  // namespace savetest
