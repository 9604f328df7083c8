// The longest headless frame around a save and around a radar upgrade, on stage 1 with the
// autopilot playing. A frame's time here is the whole frame as the game's thread spends it
// (the saves or the upgrade included), against the 16.7 ms of a 60 Hz frame.
//
//   build/<dir>/bench_frame_hitches --benchmark_counters_tabular=true
#include "bench/StageSession.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Us(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

void Report(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    state.counters["longest_us"] = us.empty() ? 0 : us.back();
    state.counters["p99_us"] = bench::Percentile(us, 99);
    state.counters["median_us"] = bench::Percentile(us, 50);
    state.counters["over_budget"] = double(std::count_if(us.begin(), us.end(), [](double v) { return v > bench::kFrameBudgetUs; }));
}

// Every frame saves what a busy frame of play saves (the main record, the tank, the drops
// on the ground, the quests): the journal passes its checkpoint length every few frames.
void BM_LongestFrameAroundSaves(benchmark::State& state) {
    bench::Session s;
    if (!s.ok()) return state.SkipWithError("the game did not start");
    auto* ud = game::UserDataManager::instance();
    std::vector<double> us;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ud->Save();
        ud->SaveTankData();
        ud->SaveDropItemData();
        ud->SaveQuestData();
        s.Frame();
        us.push_back(Us(t0, Clock::now()));
    }
    Report(state, us);
}
BENCHMARK(BM_LongestFrameAroundSaves)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// The radar goes up a level three times, each followed by 60 frames of play; the kept
// meshes are forgotten first, so every upgrade bakes its changed tiles for real.
void BM_LongestFrameAroundRadarUpgrade(benchmark::State& state) {
    for (auto _ : state) {
        bench::Session s;
        if (!s.ok()) return state.SkipWithError("the game did not start");
        auto* ud = game::UserDataManager::instance();
        auto& nav = s.app().scene().GetSystem<engine::NavMeshWorld>();
        std::vector<double> us;
        double bakeMs = 0;
        int rebaked = 0;
        for (int level = ud->radarData.level + 1; level <= 3; ++level) {
            game::Stage* stage = game::StageManager::instance()->CurrentStage();
            if (!stage) return state.SkipWithError("no stage");
            engine::NavMeshBuilder::ClearCache();
            ud->radarData.level = level;
            ud->SaveRadarData();
            const auto t0 = Clock::now();
            stage->OnRadarUpgrade();
            s.Frame();
            us.push_back(Us(t0, Clock::now()));
            bakeMs = std::max(bakeMs, nav.lastBake().milliseconds);
            rebaked = std::max(rebaked, nav.lastBake().rebakedTiles);
            for (int i = 0; i < 60; ++i) {
                const auto t1 = Clock::now();
                s.Frame();
                us.push_back(Us(t1, Clock::now()));
            }
        }
        state.PauseTiming();
        Report(state, us);
        state.counters["bake_ms"] = bakeMs;
        state.counters["rebaked_tiles"] = rebaked;
        state.counters["tiles"] = nav.lastBake().tiles;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LongestFrameAroundRadarUpgrade)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
