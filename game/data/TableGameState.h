#pragma once
// What the table lookups read from the running game: the current stage, the saved tank
// experience, which quest rewards were taken and the soldier slots. The stage and save
// managers fill these in when they start; until then the lookups see stage 0, no
// experience, no taken rewards and no equipped soldiers.
#include "game/data/GameEnums.h"

#include <functional>
#include <optional>
#include <vector>

namespace game {

struct TableGameState {
    // One soldier slot as saved, in saved order.
    struct Slot {
        bool open = false;
        int equipId = 0;  // dataId of the owned soldier in it, 0 for empty
    };
    // The table key of an owned soldier.
    struct OwnedSoldier {
        int id = 0;
        int level = 0;
        game::SoldierGrade grade = game::SoldierGrade::None;
    };

    std::function<int()> currentStageNo;                     // StageManager.currentStageNo
    std::function<int()> tankExp;                            // saved tank experience
    std::function<bool(int stageNo, int questId)> isGetRewardQuest;
    std::function<std::vector<Slot>()> soldierSlots;
    std::function<std::optional<OwnedSoldier>(int dataId)> findSoldier;

    int CurrentStageNo() const { return currentStageNo ? currentStageNo() : 0; }
    int TankExp() const { return tankExp ? tankExp() : 0; }
    bool IsGetRewardQuest(int stageNo, int id) const { return isGetRewardQuest && isGetRewardQuest(stageNo, id); }
};

}  // namespace game
