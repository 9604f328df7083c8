// Game logic and physics of one frame with a boss attacking the tank: stage 3 with every
// area open (radar level 4), the tyrannosaur risen and the tank standing in its reach,
// beside stage 1 the same way with its shark. The tank's health is kept full so the fight
// goes on for the whole run. Reports the median and p99 of the frame's physics and update
// time and that as a share of a 60 Hz frame (16.7 ms).
//
//   TANK_ASSETS=$PWD/assets build/<dir>/bench_stage_bosses --benchmark_counters_tabular=true
#include "bench/StageSession.h"
#include "engine/scene/Transform.h"
#include "game/enemy/EnemyBoss.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"

#include <benchmark/benchmark.h>

namespace {

using bench::kFrame;
using bench::Measure;
using bench::Session;

constexpr int kTopRadarLevel = 4;
constexpr float kStandOff = 7.f;  // inside the turret's reach of a boss's body

game::Stage* Live() { return game::StageManager::instance()->CurrentStage(); }

// Rebuilds the game on stage `stageNo` with every area open.
bool OpenStage(Session& s, int stageNo) {
    auto* ud = game::UserDataManager::instance();
    ud->SaveStage(stageNo);
    ud->LoadStageData();
    ud->radarData.level = kTopRadarLevel;
    ud->SaveRadarData();
    auto* gm = game::GamePlayManager::instance();
    const int started = gm->startPlayCount;
    gm->LoadStage();
    for (int i = 0; i < 600 && gm->startPlayCount == started; ++i) s.Frame();
    for (int i = 0; i < 60; ++i) s.Frame();
    return Live() && game::StageManager::instance()->currentStageNo == stageNo;
}

// Raises the stage's boss as the quest camera would and parks the tank in front of it.
game::EnemyBoss* RaiseBoss(Session& s) {
    game::Stage* stage = Live();
    game::EnemyBoss* boss = nullptr;
    for (auto& ref : stage->enemyBossList)
        if ((boss = ref.Get())) break;
    if (!boss) return nullptr;
    const float appear = boss->BossAppearTime();
    for (int i = 0; i < static_cast<int>((appear + 0.5f) / kFrame); ++i) s.Frame();
    return boss->isBossAppear ? boss : nullptr;
}

void HoldTankAt(game::Player& player, const engine::Vec3& at) {
    player.transform()->SetPosition(at);
    if (game::TankHealth* h = player.tankHealth.Get()) h->m_CurrentHealth = h->maxHp;
}

void BossFight(benchmark::State& state, int stageNo) {
    Session s(false);
    if (!s.ok() || !OpenStage(s, stageNo)) return state.SkipWithError("the stage did not start");
    game::EnemyBoss* boss = RaiseBoss(s);
    game::Player* player = Live()->GetPlayer();
    if (!boss || !player) return state.SkipWithError("the stage has no boss that rises");
    engine::Ref<game::EnemyBoss> bossRef(boss);
    engine::Ref<game::Player> playerRef(player);
    const engine::Vec3 at = boss->transform()->position() + boss->transform()->forward() * kStandOff;
    HoldTankAt(*player, at);
    for (int i = 0; i < 60; ++i) s.Frame();
    Measure(state, s, [&](int) {
        if (game::Player* p = playerRef.Get()) HoldTankAt(*p, at);
    });
    game::EnemyBoss* b = bossRef.Get();
    state.counters["boss_targeting"] = b && b->isTarget ? 1 : 0;
}

void BM_Stage1BossAttacking(benchmark::State& state) { BossFight(state, 1); }
BENCHMARK(BM_Stage1BossAttacking)->Iterations(1800)->Unit(benchmark::kMicrosecond);

void BM_Stage3AllAreasBossAttacking(benchmark::State& state) { BossFight(state, 3); }
BENCHMARK(BM_Stage3AllAreasBossAttacking)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
