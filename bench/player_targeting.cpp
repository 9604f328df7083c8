// The player's target choice over crowded range lists, alone and as part of a frame with the
// turret's step. The flag is cleared before every choice, so each pass re-chooses: the worst
// case, as when a target dies every frame.
//
//   bench_player_targeting --benchmark_counters_tabular=true
#include "engine/platform/Platform.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/camera/CameraController.h"
#include "game/core/GameManager.h"
#include "game/enemy/Enemy.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"
#include "game/play/TankTurret.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace game;

// A minimal stage with one player, a turret and a given number of enemies already in the player's
// list. The managers are shared across the process, so they are reset both before building and
// after teardown; otherwise one run's state would reach the next.
struct Arena {
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    Player* player = nullptr;

    explicit Arena(int enemies) {
        engine::Log::SetQuiet(true);
        GameManager::ResetForTests();
        StageManager::ResetForTests();
        GamePlayManager::ResetForTests();
        CameraController::ResetForTests();
        // Called only so that the instance exists; the result is not needed.
        GameManager::instance();
        StageManager* sm = StageManager::instance();
        GamePlayManager::instance()->startPlay = true;
        engine::GameObject* stageObj = scene->CreateGameObject("Stage");
        auto* stage = stageObj->AddComponent<Stage>();
        sm->currentStage.Reset(stage);
        engine::GameObject* tank = scene->CreateGameObject("PlayerTank", stageObj->transform());
        auto* health = tank->AddComponent<TankHealth>();
        player = tank->AddComponent<Player>();
        stage->player.Reset(player);
        // The model must be set before the turret is created, since the turret is parented to
        // player->Tank().
        player->tank.Reset(scene->CreateGameObject("Model", tank->transform()));
        // The abilities are filled in before the health and turret set-up calls that follow.
        player->playerInfo->abilityInfo = {100, 10, 5, 0, 20, 1, 0.5f, 0, 1, 0, 0};
        health->InitAbilityInfo_Player(player);
        auto* turret = scene->CreateGameObject("Turret", player->Tank()->transform())->AddComponent<TankTurret>();
        player->tankTurret.Reset(turret);
        turret->InitPlayer();
        for (int i = 0; i < enemies; ++i) {
            engine::GameObject* go = scene->CreateGameObject("Enemy", stageObj->transform());
            // Rows of 17, one metre apart, with x from -8 to 8 and z from 3 upward. Enemy 20
            // stands at x = 20 % 17 - 8 = -5, z = 20 / 17 + 3 = 4; with 256 enemies the last row
            // is at z = 18.
            go->transform()->SetPosition({static_cast<float>(i % 17) - 8.f, 0, static_cast<float>(i / 17) + 3.f});
            // Enemies are entered in the list directly, so its length does not depend on a trigger
            // contact.
            player->AddEnemy(go->AddComponent<Enemy>());
        }
    }
    ~Arena() {
        // Members are destroyed only after this body, so the scene is released by hand to let its
        // components go before the managers are reset.
        scene.reset();
        GameManager::ResetForTests();
        StageManager::ResetForTests();
        GamePlayManager::ResetForTests();
        CameraController::ResetForTests();
    }
};

// The scene is never ticked here, so nothing but the choice itself runs between passes.
void BM_TargetChoice(benchmark::State& state) {
    Arena a(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        a.player->isTarget = false;
        a.player->CheckNearTargets();
        benchmark::DoNotOptimize(a.player->NearEnemy());
    }
    state.counters["enemies"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_TargetChoice)->Arg(8)->Arg(64)->Arg(256);

// Ticks the whole scene, so the enemies' own updates count too, and state carries over from one
// pass to the next.
void BM_PlayerFrame(benchmark::State& state) {
    Arena a(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        a.player->isTarget = false;
        a.scene->Tick(0.02f);
    }
    state.counters["enemies"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PlayerFrame)->Arg(8)->Arg(64)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
