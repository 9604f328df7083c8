#pragma once
// What the shop's and the play screen's video offers share: the ad placement of a reward,
// the countdown text of a cooling offer, and paying a reward into the save.
#include "game/data/GameEnums.h"

#include <string>

namespace game {

// The placement a shop offer of `rewardType` asks for (gold for anything unlisted).
AdsType ShopAdsType(RewardType rewardType);
// The placement of the play screen's offer of `rewardType`.
AdsType InPlayAdsType(RewardType rewardType);

// "HH:MM:SS" of a whole number of seconds (hours are not wrapped at 24).
std::string RemainTimeText(int seconds);

// Pays `count` of a gold, gem, key or badge reward; other types pay nothing (false).
bool GrantReward(RewardType rewardType, int count);

// Whether the box-opening tutorial is the one running now.
bool BoxTutorialRuns();

// The factory screen shows prices against the gold owned, so a gold reward refreshes it.
void RefreshFactoryIfOpen();

}  // namespace game
