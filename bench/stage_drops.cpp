// What pickups cost a frame: stage 1 with every area open and 200 gold and oil drops lying
// on the ground (each counting down, bobbing, oil with its label) while the currency bar
// flies about 20 icons to its counters, beside the same stage without them, in one run.
// The tank stands at the start so both runs see the same fight.
//
//   build/<dir>/bench_stage_drops --benchmark_counters_tabular=true
#include "bench/StageSession.h"

#include "game/data/DropItemInfo.h"
#include "game/stage/EnemyDropScatter.h"
#include "game/stage/Item_Drop.h"
#include "game/ui/UIGlobal.h"

#include <benchmark/benchmark.h>

namespace {

using bench::Measure;
using bench::Session;

constexpr int kDrops = 200;
// Ten icons leave every 27 frames; a flight lasts about a second, so some 20 are up at once.
constexpr int kIconsPerLaunch = 10;
constexpr int kLaunchEveryFrames = 27;

// A 20 x 10 grid over the first two areas, away from the tank's pickup sensor.
int SpreadDrops(game::Stage& stage) {
    int made = 0;
    for (int i = 0; i < kDrops; ++i) {
        game::DropItemInfo info;
        info.ItemType = i % 2 ? game::ItemType::Oil : game::ItemType::Gold;
        info.DropAmount = 5;
        const engine::Vec3 at(-19.f + static_cast<float>(i % 20) * 2.f, 0.5f, 8.f + static_cast<float>(i / 20) * 3.f);
        if (game::EnemyDropScatter::SpawnDrop(stage.transform(), at, info, 36000)) ++made;
    }
    return made;
}

void LaunchIcons(int frame) {
    if (frame % kLaunchEveryFrames != 0) return;
    if (game::UIGlobal* bar = game::UIGlobal::instance())
        bar->GetDropItem(game::ItemType::Gold, kIconsPerLaunch, engine::Vec3(0, 0.5f, 4), false);
}

void BM_Stage1WithoutDrops(benchmark::State& state) {
    Session s(false);
    if (!s.ok() || !s.OpenEveryArea()) return state.SkipWithError("the game did not start");
    Measure(state, s);
    state.counters["drops"] = 0;
}
BENCHMARK(BM_Stage1WithoutDrops)->Iterations(1800)->Unit(benchmark::kMicrosecond);

void BM_Stage1With200DropsAnd20Icons(benchmark::State& state) {
    Session s(false);
    if (!s.ok() || !s.OpenEveryArea()) return state.SkipWithError("the game did not start");
    game::Stage* stage = game::StageManager::instance()->CurrentStage();
    const int made = stage ? SpreadDrops(*stage) : 0;
    if (made != kDrops) return state.SkipWithError("the drops were not made");
    Measure(state, s, LaunchIcons);
    int onGround = 0;
    for (game::Item_Drop* d : stage->gameObject()->GetComponentsInChildren<game::Item_Drop>(false)) onGround += d != nullptr;
    state.counters["drops"] = onGround;
}
BENCHMARK(BM_Stage1With200DropsAnd20Icons)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
