// The save operations: every change is in memory and in the store when the call returns.
#include "SaveFixture.h"
#include "game/data/TableDataManager.h"

#include <algorithm>

namespace savetest {
namespace {

using namespace game;

// Each test gets a manager booted after the base SetUp, then calls one operation at a time and
// compares two views of the result: the manager's own data and the records read back from the
// store.
class OperationsTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        m = Boot();
    }
    // Set again for every test, because GoogleTest builds a new fixture object per test. The tests
    // also use it to seed the manager's public data directly.
    UserDataManager* m = nullptr;
};

// Each case starts from zero balances, runs one operation and checks all five balances, so a
// change to the wrong currency shows up too. Spending more than is held must go negative: 0 gold
// minus 50 gives -50, and 2 keys minus 3 give -1.
TEST_F(OperationsTest, CurrenciesAreWrittenThroughAndNeverClamped) {
    struct Case {
        const char* name;
        std::function<void(UserDataManager*)> op;
        // Absolute balances after the operation, not differences. They equal the net change only
        // because every case starts from zero.
        int gold, oil, gem, key, badge;
    };
    // The optional second argument of UseOil is the gold paid for the oil. Adding 10 oil and then
    // calling UseOil(5, 40) leaves 5 oil and 40 gold, while UseOil(3) on an empty tank leaves -3
    // oil and no gold.
    const Case cases[] = {
        {"add gold", [](UserDataManager* u) { u->AddGold(30, false); }, 30, 0, 0, 0, 0},
        {"use more gold than held", [](UserDataManager* u) { u->UseGold(50); }, -50, 0, 0, 0, 0},
        {"sell oil without gold", [](UserDataManager* u) { u->AddOil(10); u->UseOil(5, 0); }, 0, 5, 0, 0, 0},
        {"sell oil for gold", [](UserDataManager* u) { u->AddOil(10); u->UseOil(5, 40); }, 40, 5, 0, 0, 0},
        {"use oil", [](UserDataManager* u) { u->UseOil(3); }, 0, -3, 0, 0, 0},
        {"gems", [](UserDataManager* u) { u->AddGem(9); u->UseGem(4); }, 0, 0, 5, 0, 0},
        {"keys", [](UserDataManager* u) { u->SetItemData_Key(2); u->UseKey(3); }, 0, 0, 0, -1, 0},
        {"badges", [](UserDataManager* u) { u->SetItemData_Badge(8); u->UseBadge(1); }, 0, 0, 0, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Memory and store are both reset before the operation. If the old records stayed in the
        // store, a value left by the previous case could hide a missing write.
        m->userData = UserSaveData{};
        m->userItemData = UserItemData{};
        m->Save();
        m->SaveUserItemData();
        c.op(m);
        EXPECT_EQ(m->Gold(), c.gold);
        EXPECT_EQ(m->Oil(), c.oil);
        EXPECT_EQ(m->Gem(), c.gem);
        EXPECT_EQ(m->Key(), c.key);
        EXPECT_EQ(m->Badge(), c.badge);
        // Gold, oil and gem are stored in the main record, key and badge in "UserItemData", so
        // proving the write-through takes a read of both.
        UserSaveData g = StoredGameData();
        EXPECT_EQ(g.gold, c.gold);
        EXPECT_EQ(g.oil, c.oil);
        EXPECT_EQ(g.gem, c.gem);
        auto items = Stored<UserItemData>("UserItemData");
        EXPECT_EQ(items.key, c.key);
        EXPECT_EQ(items.badge, c.badge);
    }
}

// SaveStage writes the stage number and SetPlayStageNo_Test does not, so after the override memory
// says 9 and the store says 4. The rest of the test uses that gap to show which of the two numbers
// other operations follow.
TEST_F(OperationsTest, StageNumberLoopAndTheTestOverride) {
    m->SaveStage(4);
    m->IncStageLoop();
    EXPECT_EQ(StoredGameData().playStage, 4);
    EXPECT_EQ(StoredGameData().stageLoop, 1);
    m->SetPlayStageNo_Test(9);
    EXPECT_EQ(m->PlayStage(), 9);
    EXPECT_EQ(StoredGameData().playStage, 4) << "the test override is memory only";
    // Run while the two stage numbers differ: the key ends in 9, which can only have come from
    // memory.
    m->AddTankExp(5);
    EXPECT_TRUE(Store().HasKey("TankData_9")) << "per-stage keys follow the stage in memory";
    // Unlike the override, the reset does reach the store, where the number goes from 4 to 1.
    m->ResetStageData();
    EXPECT_EQ(StoredGameData().playStage, 1);
}

TEST_F(OperationsTest, FactoryLevelsAndTheirMirror) {
    // Hp appears twice to show that levels add up. None sits in the middle to show that it raises
    // no level and does not disturb the upgrade after it.
    const FactoryUpgradeType order[] = {FactoryUpgradeType::Hp, FactoryUpgradeType::Hp, FactoryUpgradeType::Cargo,
                                        FactoryUpgradeType::None, FactoryUpgradeType::Speed};
    for (auto t : order) m->SetFactoryUpgrade(t);
    auto f = Stored<FactorySaveData>("FactoryData_1");
    EXPECT_EQ(f.hpLevel, 2);
    EXPECT_EQ(f.cargoLevel, 1);
    EXPECT_EQ(f.speedLevel, 1);
    // The sum covers the two levels that no upgrade in the list touched.
    EXPECT_EQ(f.damageLevel + f.fireSpeedLevel, 0);
    // Read through the manager, not the stored record, so this checks that the mirror moved
    // together with the factory data.
    EXPECT_EQ(m->GetFactoryDataLevel(FactoryUpgradeType::Hp), 2);
    EXPECT_EQ(m->GetFactoryDataLevel(FactoryUpgradeType::None), 1) << "no mirror entry answers 1";
    m->SetRadarUpgrade();
    m->SetRadarUpgrade();
    EXPECT_EQ(Stored<RadarSaveData>("RadarData_1").level, 2);
}

// One quest report sequence and what it leaves behind.
struct QuestCase {
    const char* name;
    int id;
    // Amounts reported one after another for the same quest. Whether they add up or replace each
    // other depends on the quest's type.
    std::vector<int> amounts;
    bool takeRewardAfter;  // reward taken after the first amount that completes
    // Expected completeGoalAmount after the last report, the same in memory and in the store.
    int progress;
    bool complete;
    // How often the start and complete callbacks fire over the whole sequence, counting only this
    // quest.
    int startReports, completeReports;
};

// Kill quest 20 adds its amounts, so 1 and 1 reach the goal of 2. Quests 30 and 40 take each
// amount as the new total: 3 then 2 leaves progress 2, not 5, and the quest is open again although
// its completion was already reported once. Repeating a total that still meets the goal, as in 1,
// 2, 2, brings no second report.
TEST_F(OperationsTest, QuestProgressFollowsTheQuestType) {
    const QuestCase cases[] = {
        {"kill twice reaches a goal of 2", 20, {1, 1}, false, 2, true, 1, 1},
        {"kill once stays open", 20, {1}, false, 1, false, 1, 0},
        {"upgrade amounts are absolute: 3 then 2", 30, {3, 2}, false, 2, false, 1, 1},
        {"level-up amounts are absolute", 40, {1, 2, 2}, false, 2, true, 1, 1},
        {"goal reached again after the reward: no second report", 30, {3, 2, 3}, true, 3, true, 1, 1},
        {"amount 0 still starts the quest", 10, {0}, false, 0, false, 1, 0},
    };
    for (const QuestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to leave the quest without progress: the first two cases both use quest 20, and the
        // second would otherwise count on from 2 and end at 3 instead of 1.
        m->SetTestQuest(1, c.id);
        int starts = 0, completes = 0;
        // The comparison adds 1 only when both stage and id match, so reports about other quests
        // leave the counters alone.
        m->onQuestStart = [&](int stage, int id) { starts += stage == 1 && id == c.id; };
        m->onQuestComplete = [&](int stage, int id) { completes += stage == 1 && id == c.id; };
        for (int amount : c.amounts) {
            m->SetCurrentQuestCompleteData(1, c.id, amount);
            // Asked after every amount, so the reward is taken between two reports. That is what
            // lets the 3, 2, 3 case reach its goal again with the reward already taken.
            if (c.takeRewardAfter && m->IsCompleteQuest(1, c.id)) m->GetQuestReward(1, c.id);
        }
        const QuestCompleteData* q = m->GetQuestCompleteData(1, c.id);
        // Stops the test here when the entry is missing, because the next lines read through the
        // pointer.
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->completeGoalAmount, c.progress);
        EXPECT_EQ(q->isComplete, c.complete);
        EXPECT_EQ(starts, c.startReports);
        EXPECT_EQ(completes, c.completeReports);
        auto stored = Stored<QuestSaveData>("QuestData_1");
        // Found by stage and id, so the check does not depend on where the entry stands in the
        // stored list.
        auto it = std::find_if(stored.QuestCompleteDatas.begin(), stored.QuestCompleteDatas.end(),
                               [&](auto& e) { return e.stage == 1 && e.id == c.id; });
        ASSERT_NE(it, stored.QuestCompleteDatas.end());
        EXPECT_EQ(it->completeGoalAmount, c.progress);
        EXPECT_EQ(it->isComplete, c.complete);
    }
}

// A quest counts as done only when it is complete and its reward is taken. Quest 10 gets both
// flags one after the other and quest 20 only the reward, so the count goes 0, 1 and stays 1.
TEST_F(OperationsTest, QuestQueriesAndRewards) {
    // An id without an entry gives a null pointer from the lookup and false from both queries.
    EXPECT_EQ(m->GetQuestCompleteData(1, 77), nullptr);
    EXPECT_FALSE(m->IsCompleteQuest(1, 77));
    EXPECT_FALSE(m->IsGetRewardQuest(1, 77));
    m->SetCurrentQuestCompleteData(1, 77, 5);  // no entry: only the write
    EXPECT_EQ(m->GetQuestCompleteData(1, 77), nullptr);

    m->SetCurrentQuestCompleteData(1, 10, 1);
    EXPECT_EQ(m->QuestCompleteCount(1), 0) << "complete but reward not taken";
    m->GetQuestReward(1, 10);
    EXPECT_EQ(m->QuestCompleteCount(1), 1);
    EXPECT_TRUE(Stored<QuestSaveData>("QuestData_1").QuestCompleteDatas.front().isGetReward);
    m->GetQuestReward(1, 20);  // reward without completion does not count
    EXPECT_EQ(m->QuestCompleteCount(1), 1);
    // The table lookups see taken rewards through the manager.
    EXPECT_EQ(TableDataManager::instance()->GetCurrentQuestData(1)->Id, 30);
}

// A new round forgets every stage's own records, in the store and in memory, and nothing
// that belongs to the whole game.
TEST_F(OperationsTest, ANewRoundForgetsEveryStagesRecordsOnly) {
    // Fills stages 1 and 2 with values that a fresh start does not have. The stage is set before
    // anything is saved because the per-stage keys take their number from memory.
    for (int stage : {1, 2}) {
        m->SaveStage(stage);
        m->LoadStageData();
        m->SetBuildingData(BuildType::Market);
        m->radarData.level = 2;
        m->SaveRadarData();
        for (QuestCompleteData& q : m->questData.QuestCompleteDatas) q.isGetReward = true;
        m->SaveQuestData();
    }
    m->AddGem(7);
    m->SetItemData_Key(3);
    Store().SetString("TankData_4", "{}");  // a stage beyond the list is not the round's
    // With 3 passed, the records of stages 1 and 2 must go while "TankData_4" stays.
    m->ForgetStageRecords(3);
    for (const char* key : {"TankData_1", "FactoryData_1", "RadarData_2", "QuestData_1", "QuestData_2", "BuildingData_2"})
        EXPECT_FALSE(Store().HasKey(key)) << key;
    EXPECT_TRUE(Store().HasKey("TankData_4"));
    EXPECT_TRUE(m->questData.QuestCompleteDatas.empty()) << "memory would fill absent records";
    // Loading stage 1 again shows that the old values are gone from memory as well: the radar is
    // back at 0, Market is missing, and quest 10 exists again without its reward.
    m->SaveStage(1);
    m->LoadStageData();
    EXPECT_EQ(m->GetRadarData().level, 0);
    EXPECT_FALSE(m->IsBuildingData("Market"));
    ASSERT_NE(m->GetQuestCompleteData(1, 10), nullptr);
    EXPECT_FALSE(m->GetQuestCompleteData(1, 10)->isGetReward);
    EXPECT_EQ(m->GetQuestCompleteData(2, 10), nullptr) << "stage 2 comes back when the round reaches it";
    EXPECT_EQ(m->Gem(), 7);
    EXPECT_EQ(Stored<UserItemData>("UserItemData").key, 3);
    EXPECT_EQ(Stored<RadarSaveData>("RadarData_1").level, 0) << "written afresh";
}

TEST_F(OperationsTest, BuildingsAreWrittenOncePerStage) {
    m->SetBuildingData(BuildType::Factory);
    EXPECT_TRUE(m->IsBuildingData("Factory"));
    EXPECT_FALSE(m->IsBuildingData("Market"));
    // Deleting the record makes a write visible: if the repeated SetBuildingData saved anything,
    // the key would be back.
    Store().DeleteKey("BuildingData_1");
    m->SetBuildingData(BuildType::Factory);
    EXPECT_FALSE(Store().HasKey("BuildingData_1")) << "an existing building changes nothing, not even a write";
    m->SetBuildingData(BuildType::Repair);
    // Factory is in the record again although the record was deleted, because a save writes the
    // whole list from memory. That is why Repair is the second of two entries.
    auto b = Stored<StageBuildingSaveData>("BuildingData_1").StageBuildingDatas;
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[1].buildingName, "Repair");
    EXPECT_EQ(b[1].stage, 1);
}

// The next id is the highest owned dataId plus 1, or 1 for an empty list. From 1, 2, 3, removing 2
// leaves 3 as the highest and gives 4; removing 3 as well leaves 1 and gives 2.
TEST_F(OperationsTest, SoldierDataIdsComeFromTheHighestOwned) {
    for (int i = 0; i < 3; ++i) m->SetNewSoldierData(1, SoldierGrade::Normal);
    EXPECT_EQ(m->soldierData.SoldierDatas.back().dataId, 3);
    EXPECT_EQ(m->soldierData.SoldierDatas.back().level, 1);
    m->UpgradeSoldier({2});
    EXPECT_EQ(m->NextSoldierDataId(), 4) << "a removed id comes back only when it was the highest";
    m->UpgradeSoldier({3});
    EXPECT_EQ(m->NextSoldierDataId(), 2);
    m->soldierData.SoldierDatas.clear();
    EXPECT_EQ(m->NextSoldierDataId(), 1);

    // Pushed straight into memory without a save, so the stored list of one soldier checked below
    // must come from UpgradeSoldier. The ids to remove are passed as 6, 5 to show that their order
    // does not matter.
    for (int i = 4; i <= 6; ++i) m->soldierData.SoldierDatas.push_back({i, 1, 1, 1, false, SoldierSlotType::None});
    m->UpgradeSoldier({6, 5});
    ASSERT_EQ(Stored<SoldierSaveData>("SoldierData").SoldierDatas.size(), 1u);
    EXPECT_EQ(m->soldierData.SoldierDatas.front().dataId, 4);

    // Only soldier 4 is left, so the new one gets id 5. It is created with the equip flag set but
    // with no slot, so the flag alone does not mean that a slot holds the soldier.
    m->SetNewUpgradeSoldierData(&m->soldierData.SoldierDatas.front(), 2, 5, SoldierGrade::Rare, true);
    const SoldierData& up = m->soldierData.SoldierDatas.back();
    EXPECT_EQ(up.dataId, 5);
    EXPECT_EQ(up.level, 5);
    EXPECT_EQ(up.soldierGrade, static_cast<int>(SoldierGrade::Rare));
    EXPECT_TRUE(up.equip);
    EXPECT_EQ(up.slotType, SoldierSlotType::None);
    m->LevelUpSoldier(5);
    EXPECT_EQ(Stored<SoldierSaveData>("SoldierData").SoldierDatas.back().level, 6);
    // LevelSoldierCount counts soldiers at or above the given level. With levels 1 and 6 owned,
    // asking for 6 gives 1 and asking for 1 gives 2.
    EXPECT_EQ(m->LevelSoldierCount(6), 1);
    EXPECT_EQ(m->LevelSoldierCount(1), 2);
}

// Soldier table ids: 1 driver, 2 gunner, 3 sub-soldier, 4 medic.
struct SlotCase {
    const char* name;
    bool slot2Open;
    // The dataId identifies one owned soldier and the table id its kind, so two owned soldiers can
    // share a table id.
    std::vector<std::pair<int, int>> owned;       // dataId, table id
    // The dataIds used here must also appear in owned, because the set-up looks each soldier up
    // and writes to it without a null check.
    std::vector<std::pair<SoldierSlotType, int>> start;  // slot contents before
    int equip;                                    // dataId to equip
    // Each value is the dataId the slot holds, with 0 for an empty slot.
    int slot1, slot2, drone;                      // slot contents after
    std::vector<int> equipped;                    // dataIds marked equipped after
};

// With one normal slot open, the newcomer replaces whoever sits there. With two open, it takes an
// empty slot or the place of a soldier of its own type, and if neither exists nothing changes. For
// example, with gunner 2 and driver 1 seated, equipping driver 3 puts it in the second slot and
// frees driver 1. Sub-soldiers go to the drone slot and nobody else does.
TEST_F(OperationsTest, EquippingPicksTheSlotByTypeAndOpenSlots) {
    const SlotCase cases[] = {
        {"one slot open: a driver replaces the gunner", false, {{1, 2}, {2, 1}}, {{SoldierSlotType::Slot_1, 1}}, 2, 2, 0, 0, {2}},
        {"two slots open: the driver goes into the empty one", true, {{1, 2}, {2, 1}}, {{SoldierSlotType::Slot_1, 1}}, 2, 1, 2, 0, {1, 2}},
        {"a soldier replaces one of its own type", true, {{1, 1}, {2, 2}, {3, 1}},
         {{SoldierSlotType::Slot_1, 2}, {SoldierSlotType::Slot_2, 1}}, 3, 2, 3, 0, {2, 3}},
        {"two slots full of other types: nowhere to go", true, {{1, 2}, {2, 4}, {3, 1}},
         {{SoldierSlotType::Slot_1, 1}, {SoldierSlotType::Slot_2, 2}}, 3, 1, 2, 0, {1, 2}},
        {"a sub-soldier only rides the drone", true, {{1, 3}}, {}, 1, 0, 0, 1, {1}},
        {"a sub-soldier with one slot open", false, {{1, 3}, {2, 1}}, {{SoldierSlotType::Slot_1, 2}}, 1, 2, 0, 1, {1, 2}},
        {"a driver never rides the drone", false, {{1, 1}}, {}, 1, 1, 0, 0, {1}},
        {"equipping the seated soldier keeps it seated", false, {{1, 1}}, {{SoldierSlotType::Slot_1, 1}}, 1, 1, 0, 0, {1}},
        {"an unknown soldier changes nothing", true, {{1, 1}}, {}, 9, 0, 0, 0, {}},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.name);
        m->soldierData.SoldierDatas.clear();
        // The slots are reused from case to case, so each one is emptied and its open flag set
        // again. Slot_2 follows the case; the other slots are always open.
        for (auto& slot : m->soldierSlotData.SoldierSlotDatas) {
            slot.equipId = 0;
            slot.open = slot.slotType != SoldierSlotType::Slot_2 || c.slot2Open;
        }
        for (auto [dataId, id] : c.owned) m->soldierData.SoldierDatas.push_back({dataId, id, 1, 1, false, SoldierSlotType::None});
        // Seating is recorded on both sides: the slot holds the dataId, and the soldier holds the
        // equip flag and the slot type. Both must agree before EquipSoldier runs, or the case
        // starts from a state the game data should not have.
        for (auto [type, dataId] : c.start) {
            for (auto& slot : m->soldierSlotData.SoldierSlotDatas)
                if (slot.slotType == type) slot.equipId = dataId;
            m->GetSoldierData(dataId)->equip = true;
            m->GetSoldierData(dataId)->slotType = type;
        }
        // Saved before the operation because some cases change nothing. Without this, their checks
        // would read the records of the previous case.
        m->SaveSoldierData();
        m->SaveSoldierSlotData();
        m->EquipSoldier(c.equip);
        auto slots = Stored<SoldierSlotSaveData>("SoldierSlotData").SoldierSlotDatas;
        ASSERT_EQ(slots.size(), 3u);
        EXPECT_EQ(slots[0].equipId, c.slot1);
        EXPECT_EQ(slots[1].equipId, c.slot2);
        EXPECT_EQ(slots[2].equipId, c.drone);
        // Goes through every owned soldier, not just the one equipped, so a replaced soldier that
        // keeps its flag or slot type fails the case.
        for (const SoldierData& s : Stored<SoldierSaveData>("SoldierData").SoldierDatas) {
            bool expected = std::find(c.equipped.begin(), c.equipped.end(), s.dataId) != c.equipped.end();
            EXPECT_EQ(s.equip, expected) << "soldier " << s.dataId;
            EXPECT_EQ(s.slotType != SoldierSlotType::None, expected) << "soldier " << s.dataId;
        }
    }
}

TEST_F(OperationsTest, UnequipSlotsAndEquippedTypes) {
    m->SetNewSoldierData(1, SoldierGrade::Normal);  // driver, dataId 1
    m->SetNewSoldierData(3, SoldierGrade::Normal);  // sub-soldier, dataId 2
    m->EquipSoldier(1);
    m->EquipSoldier(2);
    EXPECT_TRUE(m->IsEquipSoldierType(SoldierType::Driver));
    EXPECT_TRUE(m->IsEquipSoldierType(SoldierType::SubSoldier));
    EXPECT_FALSE(m->IsEquipSoldierType(SoldierType::Gunner));
    EXPECT_EQ(m->SlotOpenCount(), 1) << "the drone slot does not count";
    EXPECT_FALSE(m->IsOpenSlot(SoldierSlotType::Slot_2));
    // Max names no slot in the list, and the answer is false.
    EXPECT_FALSE(m->IsOpenSlot(SoldierSlotType::Max));
    m->OpenSlot(SoldierSlotType::Slot_2);
    EXPECT_EQ(m->SlotOpenCount(), 2);
    EXPECT_TRUE(Stored<SoldierSlotSaveData>("SoldierSlotData").SoldierSlotDatas[1].open);
    // The table sees the equipped soldiers through the manager.
    EXPECT_EQ(TableDataManager::instance()->GetEquipSoldiers().size(), 2u);

    // Clears the slot and the soldier's equip flag together; both are checked in the store.
    m->UnEquipSoldier(1);
    EXPECT_FALSE(m->IsEquipSoldierType(SoldierType::Driver));
    EXPECT_EQ(Stored<SoldierSlotSaveData>("SoldierSlotData").SoldierSlotDatas[0].equipId, 0);
    EXPECT_FALSE(Stored<SoldierSaveData>("SoldierData").SoldierDatas[0].equip);
}

// The last id is the highest in the list but never less than a start value: 0 for drop items, 100
// for supply and drop boxes.
TEST_F(OperationsTest, DropAndBoxIdsCountFromTheirStart) {
    struct Case {
        const char* name;
        std::function<void(UserDataManager*)> op;
        int drop, supply, box;
    };
    const Case cases[] = {
        {"empty lists", [](UserDataManager*) {}, 0, 100, 100},
        {"first of each", [](UserDataManager* u) {
             // A new id is the last id plus 1, so an empty list gives 1 for a drop item and 101
             // for a box.
             u->AddDropItem(u->GetDropItemLastId() + 1, 0, 0, 0, {ItemType::Gold, 1}, 5);
             u->AddSupplyBox(u->GetSupplyBoxLastId() + 1, 0, 0, 0, {}, 5);
             u->AddDropBox(u->GetDropBoxLastId() + 1, 0, 0, 0, {}, 5);
         }, 1, 101, 101},
        {"the highest counts, not the last", [](UserDataManager* u) {
             // The higher id goes in first, so an answer taken from the last entry would be 3
             // instead of 7, and 120 instead of 150.
             u->AddDropItem(7, 0, 0, 0, {}, 5);
             u->AddDropItem(3, 0, 0, 0, {}, 5);
             u->AddDropBox(150, 0, 0, 0, {}, 5);
             u->AddDropBox(120, 0, 0, 0, {}, 5);
         }, 7, 100, 150},
        {"removing the highest brings its id back", [](UserDataManager* u) {
             u->AddDropItem(1, 0, 0, 0, {}, 5);
             u->AddDropItem(2, 0, 0, 0, {}, 5);
             u->RemoveDropItem(2);
             u->AddSupplyBox(105, 0, 0, 0, {}, 5);
             u->RemoveSupplyBox(105);
         }, 1, 100, 100},
        {"ids below the start do not lower it", [](UserDataManager* u) { u->AddDropBox(50, 0, 0, 0, {}, 5); }, 0, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the lists in memory are emptied, which is enough because the ids are counted from
        // them.
        m->dropItemData = {};
        m->supplyBoxData = {};
        m->dropBoxData = {};
        c.op(m);
        EXPECT_EQ(m->GetDropItemLastId(), c.drop);
        EXPECT_EQ(m->GetSupplyBoxLastId(), c.supply);
        EXPECT_EQ(m->GetDropBoxLastId(), c.box);
    }
}

TEST_F(OperationsTest, DropsKeepTheirFirstPositionRoundedAndTrackPartialPickups) {
    // Positions are rounded to three decimals: 1.23456 becomes 1.235, -2.0004 becomes -2 and
    // 3.9999 becomes 4.
    m->AddDropItem(1, 1.23456f, -2.0004f, 3.9999f, {ItemType::Oil, 10}, 60);
    m->AddDropItem(1, 9, 9, 9, {ItemType::Oil, 8}, 90);  // same id: time and contents only
    auto d = Stored<DropItemSaveData>("DropItemData_1").DropItemDatas;
    ASSERT_EQ(d.size(), 1u);
    EXPECT_FLOAT_EQ(d[0].posX, 1.235f);
    EXPECT_FLOAT_EQ(d[0].posY, -2.0f);
    EXPECT_FLOAT_EQ(d[0].posZ, 4.0f);
    EXPECT_EQ(d[0].time, 90);
    EXPECT_EQ(d[0].itemInfo.DropAmount, 8);
    // Checks the text itself, because a float comparison would not notice extra digits. The comma
    // in the search string rules out a longer number such as 1.23500001.
    EXPECT_NE(Store().GetString("DropItemData_1").find("\"posX\":1.235,"), std::string::npos)
        << Store().GetString("DropItemData_1");

    // The second argument is the amount left, not the amount taken, so 8 becomes 3. When it equals
    // the amount held, as in the next call, the entry is removed.
    m->RemoveDropItem(1, 3);  // part picked up: 3 left
    EXPECT_EQ(m->GetDropItemData(1)->itemInfo.DropAmount, 3);
    m->RemoveDropItem(1, 3);  // the rest
    EXPECT_EQ(m->GetDropItemData(1), nullptr);
    EXPECT_TRUE(Stored<DropItemSaveData>("DropItemData_1").DropItemDatas.empty());
    // The record is deleted first so that its return proves the write.
    Store().DeleteKey("DropItemData_1");
    m->RemoveDropItem(5, 1);
    EXPECT_TRUE(Store().HasKey("DropItemData_1")) << "written even when nothing matched";
}

TEST_F(OperationsTest, ReturningObjectsKeepOneEntryPerId) {
    // Both values are odd and far above 2^53, so a double cannot hold them exactly. A store that
    // passed them through floating point would change the last digits.
    const int64_t t1 = 638'000'000'000'000'001, t2 = 638'999'999'999'999'999;
    m->AddVehicle(3, t1);
    // The same id again replaces the time and adds no second entry.
    m->AddVehicle(3, t2);
    m->AddPrison(4, t1);
    m->AddBoss(5, t1);
    m->AddBossId(5);
    m->AddBossId(5);
    auto v = Stored<VehicleSaveData>("VehicleData_1").VehicleDatas;
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].time, t2) << "every digit of the ticks survives";
    EXPECT_EQ(m->GetPrisonData(4)->time, t1);
    EXPECT_EQ(Stored<BossSaveData>("BossData_1").BossIds, std::vector<int>{5});
    EXPECT_TRUE(m->IsGetBossId(5));
    // Removes the boss entry but not its id in BossIds, which is a separate list.
    m->RemoveBoss(5);
    m->RemovePrison(4);
    // Removing an id that was never added must simply return.
    m->RemoveVehicle(99);
    EXPECT_EQ(m->GetBossData(5), nullptr);
    EXPECT_TRUE(Stored<PrisonSaveData>("PrisonData_1").PrisonDatas.empty());
    EXPECT_TRUE(m->IsGetBossId(5)) << "the first-appearance mark stays";

    // The oil notice is a single number, while the prison notices are a list of ids in which a
    // repeated id appears once.
    m->SetOilSellNoti();
    m->SetPrisonAdsNoti(3001);
    m->SetPrisonAdsNoti(3001);
    auto n = Stored<NotiSaveData>("NotiData_1");
    EXPECT_EQ(n.NotiOilSell, 1);
    EXPECT_EQ(n.NotiPrisonAds, std::vector<int>{3001});
}

TEST_F(OperationsTest, ShopCooldownsTutorialsAndSettings) {
    m->SetShopRvData(RewardType::Gem, 10);
    // A second cooldown for the same reward type overwrites the time in place, so Gem stays first
    // with 20 and Key comes second.
    m->SetShopRvData(RewardType::Gem, 20);
    m->SetShopRvData(RewardType::Key, 30);
    auto rv = Stored<ShopRvSaveData>("ShopRvData").ShopRvDatas;
    ASSERT_EQ(rv.size(), 2u);
    EXPECT_EQ(rv[0].time, 20);
    EXPECT_EQ(m->GetShopRvData(RewardType::Key)->time, 30);
    m->RemoveShopRvData(RewardType::Gem);
    EXPECT_EQ(m->GetShopRvData(RewardType::Gem), nullptr);
    EXPECT_EQ(Stored<ShopRvSaveData>("ShopRvData").ShopRvDatas.size(), 1u);

    m->SetTutorial(TutorialType::ShopBoxOpen);
    m->SetTutorial(TutorialType::ShopBoxOpen);
    EXPECT_EQ(Stored<TutorialSaveData>("TutorialData").TutorialDatas.size(), 1u);

    struct {
        std::function<void(int)> set;
        std::function<int()> get;
        // The pointer to member lets one loop read the matching stored field for each setter, so a
        // setter that writes the wrong field is caught.
        int UserEtcInfo::*field;
    } settings[] = {
        {[&](int s) { m->SetSoundState(s); }, [&] { return m->GetSoundState(); }, &UserEtcInfo::soundState},
        {[&](int s) { m->SetVibState(s); }, [&] { return m->GetVibState(); }, &UserEtcInfo::vibState},
        {[&](int s) { m->SetReviewState(s); }, [&] { return m->GetReviewState(); }, &UserEtcInfo::reviewState},
        {[&](int s) { m->SetNotificationState(s); }, [&] { return m->GetNotificationState(); },
         &UserEtcInfo::notificationState},
    };
    // Each setting is switched to 1 and back to 0, so a default that happens to equal one of the
    // values cannot make the check pass without a write.
    for (auto& s : settings) {
        s.set(1);
        EXPECT_EQ(s.get(), 1);
        EXPECT_EQ(Stored<UserEtcInfo>("EtcUserInfo").*s.field, 1);
        s.set(0);
        EXPECT_EQ(Stored<UserEtcInfo>("EtcUserInfo").*s.field, 0);
    }
}

TEST_F(OperationsTest, PlayTimeAndTheDebugWipe) {
    // Writing the play time first makes sure the store holds at least one record when the wipe
    // runs.
    m->SaveGamePlayTime(42);
    EXPECT_EQ(Stored<GamePlayTime>("GamePlayTime").playTime, 42);
    m->ResetAllData();
    EXPECT_TRUE(Store().Keys().empty());
}

}  // namespace
}  // namespace savetest
