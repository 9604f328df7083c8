#pragma once
// Marks the current quest's targets in the world with off-screen indicators and re-picks
// enemy targets by distance every few seconds.
#include "game/core/SceneSingleton.h"

#include <vector>

namespace game {

class AddTargetInticatorCanvas;

class QuestManager : public SceneSingleton<QuestManager> {
public:
    // How many enemies an enemy kill quest marks, and how often they are re-picked.
    static constexpr size_t kEnemyTargets = 4;
    static constexpr float kEnemyCheckInterval = 5.f;

    std::vector<engine::Ref<AddTargetInticatorCanvas>> targetInticators;  // newest first for enemies
    float checkTime = 0;
    bool isEnemyCheckTime = false;

    bool IsEnemyCheckTime() const { return isEnemyCheckTime; }
    void SetQuestTarget();
    void ResetQuestTarget();

    void LateUpdate() override;

private:
    // A quest whose target is missing from the stage is reported once, not on every refresh.
    int loggedMissing_ = -1;
    void ReportMissing(int stageNo, int questId, const char* what);
};

}  // namespace game
