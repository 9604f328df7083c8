/*
 * Chains start-up so that a phase begins only when the steps of the one before have reported.
 * Start runs the table phase, its handler LoadTable opens the manager phase, and that phase's
 * handler LoadComplete starts the game. The handlers count down the shared loadCount, so a step
 * must call finish exactly once.
 */
#include "game/core/LoadingManager.h"

#include "game/core/GameManager.h"
#include "game/data/TableDataManager.h"
#include "game/fx/EffectManager.h"
#include "game/save/UserDataManager.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIManager.h"

namespace game {

void LoadingManager::Start() {
    engine::Log::Info("LoadingManager: phase 1 (tables)");
    phase = 1;
    std::vector<LoadStep> steps;
    steps.push_back([](std::function<void()> finish) { TableDataManager::instance()->LoadGameTable(std::move(finish)); });
    RunPhase(std::move(steps), &LoadingManager::LoadTable);
}

void LoadingManager::RunPhase(std::vector<LoadStep> steps, void (LoadingManager::*onReport)()) {
    loadList = std::move(steps);
    loadCount = static_cast<int>(loadList.size());
    if (loadList.empty()) {
        // The handler subtracts one before it tests for zero; starting from 0 it would reach -1
        // and the phase would never end.
        loadCount = 1;  // an empty phase is over at once: one report ends it
        (this->*onReport)();
        return;
    }
    engine::Ref<LoadingManager> self(this);
    auto list = loadList;  // a step may end the phase and clear loadList while we loop
    for (auto& step : list)
        step([self, onReport] {
            // A report that comes in after this manager is gone is dropped.
            if (LoadingManager* m = self.Get()) (m->*onReport)();
        });
}

void LoadingManager::LoadTable() {
    --loadCount;
    if (loadCount != 0) return;
    loadList.clear();
    LoadManager();
}

void LoadingManager::LoadManager() {
    engine::Log::Info("LoadingManager: phase 2 (managers)");
    phase = 2;
    std::vector<LoadStep> steps;
    steps.push_back([](std::function<void()> finish) { UserDataManager::instance()->Load(std::move(finish)); });
    steps.push_back([](std::function<void()> finish) { UIManager::instance()->Load(std::move(finish)); });
    steps.push_back([](std::function<void()> finish) { StageManager::instance()->Load(std::move(finish)); });
    steps.push_back([](std::function<void()> finish) { EffectManager::instance()->Load(std::move(finish)); });
    RunPhase(std::move(steps), &LoadingManager::LoadComplete);
}

void LoadingManager::LoadComplete() {
    --loadCount;
    // Four steps take the count from 4 to 0, so only the last report gets past this line,
    // whichever step sends it.
    if (loadCount != 0) return;
    phase = 3;
    engine::Log::Info("LoadingManager: load complete");
    GameManager::instance()->InitLoadGame();
}

}  // namespace game
