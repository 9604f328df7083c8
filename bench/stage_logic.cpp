// Game logic and physics of one frame in the headless loop, on stage 1 with every area open
// and on the stress stage with ten times its enemies, the autopilot fighting in both.
// Reports the median of the frame's physics and update time, and that as a share of a
// 60 Hz frame (16.7 ms).
//
//   build/<dir>/bench_stage_logic --benchmark_counters_tabular=true
#include "bench/StageSession.h"
#include "bench/StressStage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using bench::Measure;
using bench::Session;


void BM_Stage1AllAreasOpen(benchmark::State& state) {
    Session s;
    if (!s.ok() || !s.OpenEveryArea()) return state.SkipWithError("the game did not start");
    Measure(state, s);
}
BENCHMARK(BM_Stage1AllAreasOpen)->Iterations(1800)->Unit(benchmark::kMicrosecond);

void BM_StressStageTenfoldEnemies(benchmark::State& state) {
    Session s;
    auto tpl = bench::SpreadStage(200);  // ten times stage 1's twenty
    if (!s.ok() || !tpl || !s.OpenEveryArea() || !s.UseStage(tpl)) return state.SkipWithError("the stress stage did not start");
    Measure(state, s);
}
BENCHMARK(BM_StressStageTenfoldEnemies)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
