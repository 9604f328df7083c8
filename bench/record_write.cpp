// One record written to the preference store, as every changing save operation does:
// the bare store write, the encrypted main record, and a long per-stage list. Each write
// is timed alone, so the median and the 99th percentile show what a frame that saves
// pays (every write is its own committed transaction).
//
//   bench_record_write --benchmark_counters_tabular=true
#include "bench/BenchSaveStore.h"
#include "engine/platform/PreferenceStore.h"
#include "game/save/UserDataManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace game;
using Clock = std::chrono::steady_clock;
using bench::FreshSave;
using bench::TempDataFolder;

// Times each call of `write` alone and reports the median and the 99th percentile.
template <class F>
void TimeEachWrite(benchmark::State& state, F write) {
    std::vector<double> us;
    us.reserve(1 << 16);
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        write();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(us.begin(), us.end());
    if (us.empty()) return;
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["max_us"] = us.back();
}

void BM_StoreSetString(benchmark::State& state) {
    TempDataFolder folder;
    engine::PreferenceStore& store = engine::PreferenceStore::Default();
    std::string value = R"({"playStage":2,"stageLoop":0,"gold":12345,"oil":321,"gem":77})";
    int n = 0;
    TimeEachWrite(state, [&] {
        value[10] = static_cast<char>('0' + n++ % 10);
        store.SetString("TankData_2", value);
    });
}

// AddGold: the record's JSON, AES and Base64, then the store.
void BM_SaveGameData(benchmark::State& state) {
    FreshSave save;
    UserDataManager& m = save.manager();
    TimeEachWrite(state, [&] { m.AddGold(1, false); });
}

// A drop picked up in a stage with 60 drops lying about: the whole list is written.
void BM_SaveLongDropList(benchmark::State& state) {
    FreshSave save;
    UserDataManager& m = save.manager();
    for (int i = 1; i <= 60; ++i) m.AddDropItem(i, 1.5f * i, 0, -2.25f * i, DropItemInfo{ItemType::Oil, 5}, 900 + i);
    int amount = 0;
    TimeEachWrite(state, [&] { m.RemoveDropItem(30, 1 + amount++ % 4); });
}

}  // namespace

BENCHMARK(BM_StoreSetString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveGameData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLongDropList)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
