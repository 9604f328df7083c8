#pragma once
// The factory values of the player's tank.
#include "game/data/AbilityInfo.h"

namespace game {

struct PlayerInfo {
    AbilityInfo abilityInfo;
};

}  // namespace game
