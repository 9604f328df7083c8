#pragma once
// The shop's rewarded-video offers that are cooling down (whole game).
#include "game/data/GameEnums.h"

#include <cstdint>
#include <vector>

namespace game {

struct ShopRvData {
    RewardType rewardType = RewardType::None;  // at most one entry per reward type
    int64_t time = 0;                          // wall-clock ticks when it is offered again
};

// "ShopRvData".
struct ShopRvSaveData {
    std::vector<ShopRvData> ShopRvDatas;
};

}  // namespace game
