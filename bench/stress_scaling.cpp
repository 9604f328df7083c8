// The stress stage at 20, 50, 100, 200 and 400 enemies in one run: stage 1 with every area
// open and its enemy spawn points laid out on a fixed 4 m grid from the start onward, so
// more enemies take more ground instead of crowding the same ground. The autopilot fights
// in each. Reports the median and p99 of a frame's logic (physics and updates) and the
// median per enemy; linear scaling keeps that last column flat.
//
//   build/<dir>/bench_stress_scaling --benchmark_counters_tabular=true
#include "bench/StageSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr float kSpacing = 4;       // metres between spawn points
constexpr float kHalfWidth = 20;    // the open floor's half width
constexpr float kFirstRow = 2;      // in front of the player's start

// The group whose area holds `z` (the groups follow one another along the stage).
size_t GroupAt(const std::vector<float>& groupStartZ, float z) {
    size_t g = 0;
    for (size_t i = 0; i < groupStartZ.size(); ++i)
        if (z >= groupStartZ[i]) g = i;
    return g;
}

std::shared_ptr<const engine::Template> SpreadStage(int enemies) {
    auto base = engine::Template::Load("Prefab/Stage/Stage_1");
    if (!base) return nullptr;
    engine::Json j = base->json();
    engine::Json* groups = nullptr;
    for (auto& child : j["children"])
        if (child.value("name", "") == "Groups") groups = &child;
    if (!groups) return nullptr;
    // Each group keeps its kinds of enemy; its own markers are replaced by grid points.
    std::vector<engine::Json> kinds;
    std::vector<float> startZ;
    for (auto& group : (*groups)["children"]) {
        engine::Json kept = engine::Json::array(), marker;
        float minZ = 1e9f;
        for (auto& child : group["children"]) {
            bool isMarker = false;
            for (auto& c : child.value("components", engine::Json::array())) isMarker |= c.value("type", "") == "StageEnemy";
            if (!isMarker) {
                kept.push_back(child);
                continue;
            }
            if (marker.is_null()) marker = child;
            minZ = std::min(minZ, child["position"][2].get<float>());
        }
        group["children"] = kept;
        kinds.push_back(marker);
        startZ.push_back(startZ.empty() ? -1e9f : minZ - kSpacing);
    }
    const int columns = static_cast<int>(2 * kHalfWidth / kSpacing) + 1;
    for (int i = 0; i < enemies; ++i) {
        const float x = -kHalfWidth + static_cast<float>(i % columns) * kSpacing;
        const float z = kFirstRow + static_cast<float>(i / columns) * kSpacing;
        const size_t g = GroupAt(startZ, z);
        if (kinds[g].is_null()) return nullptr;
        engine::Json copy = kinds[g];
        copy["name"] = "Spawn_" + std::to_string(i);
        copy["position"] = {x, 0, z};
        (*groups)["children"][g]["children"].push_back(copy);
    }
    return engine::Template::FromJson("StressStage", j);
}

void BM_StressStage(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    bench::Session s;
    auto tpl = SpreadStage(enemies);
    if (!s.ok() || !tpl || !s.OpenEveryArea() || !s.UseStage(tpl)) return state.SkipWithError("the stress stage did not start");
    bench::Measure(state, s);
    state.counters["per_enemy_us"] = state.counters["median_us"] / std::max(1.0, double(state.counters["enemies"]));
}
BENCHMARK(BM_StressStage)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
