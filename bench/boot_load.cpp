// The two halves of the start-up load: the ten shipped tables through the table manager
// (read, decode, parse, convert, file), and the boot load of a full save (every one of
// the twenty records present, with the lists of a well-played stage) from the
// preference store on disk.
//
//   bench_boot_load --benchmark_counters_tabular=true
#include "bench/BenchSaveStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "game/data/CSVReader.h"
#include "game/data/TableDataManager.h"
#include "game/save/UserDataManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace game;
using bench::QuietLog;
using bench::TempDataFolder;

// Succeeds only if the callback has run by the time LoadGameTable returns, because `finished` is
// read straight after the call, and only if the manager reports no error.
bool LoadShippedTables(TableDataManager& tables) {
    // The read path lives on the shared reader, so it has to be set before the load and stays set
    // for later ones.
    CSVReader::instance()->readPath = CSVReader::ReadPath::Desktop;
    bool finished = false;
    tables.LoadGameTable([&] { finished = true; });
    return finished && !tables.HasError();
}

void BM_LoadShippedTables(benchmark::State& state) {
    QuietLog quiet;
    engine::Scene scene;
    for (auto _ : state) {
        // A new manager each pass means no pass finds tables filled by the one before; its
        // construction and destruction are part of the measured time.
        TableDataManager tables;
        if (!LoadShippedTables(tables)) {
            state.SkipWithError("the shipped tables do not load");
            break;
        }
        benchmark::DoNotOptimize(tables.QuestDatas.size());
    }
}

// A save as a player leaves it well into a stage: all twenty records stored.
void FillFullSave(UserDataManager& m) {
    m.AddGold(12345, false);
    m.AddOil(321, false);
    m.AddGem(77, false);
    m.SetItemData_Key(4);
    m.SetItemData_Badge(19);
    m.AddTankExp(340);
    for (auto t : {FactoryUpgradeType::Hp, FactoryUpgradeType::Damage, FactoryUpgradeType::Speed}) m.SetFactoryUpgrade(t);
    m.SetRadarUpgrade();
    for (auto b : {BuildType::Market, BuildType::Factory, BuildType::Radar, BuildType::Repair}) m.SetBuildingData(b);
    // The kind cycles through 1 to 6 and the grade through 1 to 4, so the pairs repeat every 12
    // soldiers: i = 0 and i = 12 both give kind 1, grade 1. The 30 calls therefore include
    // repeated pairs.
    for (int i = 0; i < 30; ++i) m.SetNewSoldierData(1 + i % 6, static_cast<SoldierGrade>(1 + i % 4));
    m.OpenSlot(SoldierSlotType::Slot_2);
    // Each id is the last one plus 1, read afresh on every call. Amounts run from 10 to 49 and the
    // final argument from 600 to 639, so no two drops are alike.
    for (int i = 0; i < 40; ++i)
        m.AddDropItem(m.GetDropItemLastId() + 1, 1.25f * i, 0, -0.5f * i, DropItemInfo{ItemType::Gold, 10 + i}, 600 + i);
    for (int i = 0; i < 8; ++i) {
        SupplyBoxInfo box;
        box.id = 101 + i;
        box.respawnTime = 120;
        box.dropItemInfos = {{ItemType::Gold, 50}, {ItemType::Gem, 2}};
        m.AddSupplyBox(m.GetSupplyBoxLastId() + 1, 3.0f * i, 0, 7, box, 638712345678901234 + i);
    }
    for (int i = 0; i < 8; ++i) m.AddDropBox(m.GetDropBoxLastId() + 1, 2, 0, 2.0f * i, DropBoxInfo{101 + i, 3001, 30}, 638712345678901234);
    for (int i = 1; i <= 6; ++i) {
        m.AddVehicle(i, 638712345678901234 + i);
        m.AddPrison(i, 638712345678901234 + i);
    }
    for (int i = 1; i <= 3; ++i) {
        m.AddBoss(i, 638712345678901234);
        m.AddBossId(i);
        m.SetPrisonAdsNoti(i);
    }
    m.SetOilSellNoti();
    for (auto r : {RewardType::Gold, RewardType::Gem, RewardType::Key, RewardType::Badge}) m.SetShopRvData(r, 638712345678901234);
    m.SetTutorial(TutorialType::ShopBoxOpen);
    m.SetTutorial(TutorialType::SoldierEquip);
    m.SetSoundState(0);
    m.SaveGamePlayTime(754);
}

// The save is prepared once outside the timing, then each pass times only the creation of a new
// UserDataManager and its Load. The shared tables are filled first and are not reloaded between
// passes.
void BM_BootLoadFullSave(benchmark::State& state) {
    QuietLog quiet;
    TempDataFolder folder;
    {
        // This scene ends with the block, before the loop makes its own.
        engine::Scene scene;
        if (!LoadShippedTables(*TableDataManager::instance())) {
            state.SkipWithError("the shipped tables do not load");
            return;
        }
        UserDataManager::ResetForTests();
        UserDataManager::instance()->Load({});
        FillFullSave(*UserDataManager::instance());
        // Drops the manager that was filled in memory, so later loads start from a new instance.
        UserDataManager::ResetForTests();
    }
    const size_t keys = engine::PreferenceStore::Default().Keys().size();
    // Guards the figure: a store with fewer or more than twenty keys skips the run instead of
    // timing a different save.
    if (keys != 20) {
        state.SkipWithError("the full save does not hold all twenty records");
        return;
    }
    size_t soldiers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<engine::Scene>();
        // Resetting while the clock is stopped leaves instance() below to build a new manager
        // inside the timed part.
        UserDataManager::ResetForTests();
        state.ResumeTiming();
        UserDataManager* m = UserDataManager::instance();
        m->Load({});
        soldiers = m->soldierData.SoldierDatas.size();
        state.PauseTiming();
        // The scene is torn down off the clock; timing resumes afterwards so that the pass ends
        // with the timer running.
        scene.reset();
        state.ResumeTiming();
    }
    // The last pass leaves its manager alive, so it is dropped here, before `folder` is destroyed
    // on return.
    UserDataManager::ResetForTests();
    state.counters["records"] = static_cast<double>(keys);
    state.counters["soldiers"] = static_cast<double>(soldiers);
}

}  // namespace

BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BootLoadFullSave)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
