// Game logic and physics of one frame in the headless loop on stage 1 with every building
// standing (market, factory, radar, repair station: their zones, labels and clips) and
// every area open, the autopilot fighting. Reports the median frame logic time and its
// share of a 60 Hz frame (16.7 ms).
//
//   build/<dir>/bench_stage_buildings --benchmark_counters_tabular=true
#include "bench/StageSession.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Stage1EveryBuildingEveryArea(benchmark::State& state) {
    bench::Session s;
    if (!s.ok()) return state.SkipWithError("the game did not start");
    auto* ud = game::UserDataManager::instance();
    for (game::BuildType t : {game::BuildType::Market, game::BuildType::Factory, game::BuildType::Radar, game::BuildType::Repair})
        ud->SetBuildingData(t);
    // The rebuilt stage reads the saved buildings and opens every area.
    if (!s.OpenEveryArea()) return state.SkipWithError("the stage did not rebuild");
    bench::Measure(state, s);
}
BENCHMARK(BM_Stage1EveryBuildingEveryArea)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
