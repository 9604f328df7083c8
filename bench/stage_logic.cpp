// Game logic and physics of one frame in the headless loop, on stage 1 with every area open
// and on a stress copy of it with ten times the enemies, the autopilot fighting in both.
// Reports the median of the frame's physics and update time, and that as a share of a
// 60 Hz frame (16.7 ms).
//
//   build/<dir>/bench_stage_logic --benchmark_counters_tabular=true
#include "bench/StageSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Stage 1 with every spawn point copied `copies` times around itself.
std::shared_ptr<const engine::Template> StressStage(int copies) {
    auto base = engine::Template::Load("Prefab/Stage/Stage_1");
    if (!base) return nullptr;
    engine::Json j = base->json();
    engine::Json* groups = nullptr;
    for (auto& child : j["children"])
        if (child.value("name", "") == "Groups") groups = &child;
    if (!groups) return nullptr;
    for (auto& group : (*groups)["children"]) {
        engine::Json extra = engine::Json::array();
        for (auto& child : group["children"]) {
            bool marker = false;
            for (auto& c : child.value("components", engine::Json::array())) marker |= c.value("type", "") == "StageEnemy";
            if (!marker) continue;
            for (int k = 1; k < copies; ++k) {
                engine::Json copy = child;
                copy["name"] = child["name"].get<std::string>() + "_" + std::to_string(k);
                float dx = static_cast<float>((k % 5) - 2) * 3.f, dz = static_cast<float>(k / 5) * 3.f - 3.f;
                copy["position"][0] = std::clamp(copy["position"][0].get<float>() + dx, -21.f, 21.f);
                copy["position"][2] = copy["position"][2].get<float>() + dz;
                extra.push_back(copy);
            }
        }
        for (auto& e : extra) group["children"].push_back(e);
    }
    return engine::Template::FromJson("StressStage", j);
}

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
    auto tpl = StressStage(10);
    if (!s.ok() || !tpl || !s.OpenEveryArea() || !s.UseStage(tpl)) return state.SkipWithError("the stress stage did not start");
    Measure(state, s);
}
BENCHMARK(BM_StressStageTenfoldEnemies)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
