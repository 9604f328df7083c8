// The stress stage (bench/StressStage.h) at 20, 50, 100, 200 and 400 enemies in one run,
// with every area open and the autopilot fighting in each. Reports the median and p99 of a
// frame's logic (physics and updates), the frame's CPU time and the median per enemy;
// linear scaling keeps that last column flat.
//
//   build/<dir>/bench_stress_scaling --benchmark_counters_tabular=true
#include "bench/StageSession.h"
#include "bench/StressStage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

void BM_StressStage(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    bench::Session s;
    auto tpl = bench::SpreadStage(enemies);
    if (!s.ok() || !tpl || !s.OpenEveryArea() || !s.UseStage(tpl)) return state.SkipWithError("the stress stage did not start");
    bench::Measure(state, s);
    state.counters["per_enemy_us"] = state.counters["median_us"] / std::max(1.0, double(state.counters["enemies"]));
}
BENCHMARK(BM_StressStage)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
