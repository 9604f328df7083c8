#pragma once
// Marks the current quest's targets in the world with off-screen indicators and re-picks
// enemy targets by distance every few seconds.
#include "game/core/SceneSingleton.h"

#include <vector>

namespace game {

class AddTargetInticatorCanvas;

class QuestManager : public SceneSingleton<QuestManager> {
public:
    std::vector<engine::Ref<AddTargetInticatorCanvas>> targetInticators;  // newest first for enemies
    float checkTime = 0;
    bool isEnemyCheckTime = false;

    bool IsEnemyCheckTime() const { return isEnemyCheckTime; }
    void SetQuestTarget();
    void ResetQuestTarget();
};

}  // namespace game
