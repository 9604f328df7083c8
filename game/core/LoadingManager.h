#pragma once
// Runs start-up in two counted phases: the game tables, then the managers' load steps.
// The last report of phase 2 calls GameManager::InitLoadGame.
#include "game/core/SceneSingleton.h"

#include <functional>
#include <vector>

namespace game {

class LoadingManager : public SceneSingleton<LoadingManager> {
public:
    using LoadStep = std::function<void(std::function<void()> finish)>;

    std::vector<LoadStep> loadList;
    int loadCount = 0;

    void Start() override;
    void LoadTable();
    void LoadManager();
    void LoadComplete();

    // Runs `steps` as one phase: the count is set before the first step runs, so a
    // step that reports back at once is counted correctly.
    void RunPhase(std::vector<LoadStep> steps, void (LoadingManager::*onReport)());

    // Which phase is running (1, 2) or 3 once InitLoadGame was called.
    int phase = 0;
};

}  // namespace game
