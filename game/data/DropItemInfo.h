#pragma once
// One kind of item and how much of it: a drop on the ground, a supply-box content, a saved drop.
#include "game/data/GameEnums.h"

namespace game {

struct DropItemInfo {
    game::ItemType ItemType = game::ItemType::None;
    int DropAmount = 0;
};

}  // namespace game
