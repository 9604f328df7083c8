#pragma once
// PARALLEL-STUB: the owner replaces this file.
// The rewarded-video offers (shop, in-play, soldier badge) and the interstitial pacing.
#include "game/core/SceneSingleton.h"
#include "game/data/GameEnums.h"

#include <string>
#include <vector>

namespace game {

struct ShopRvInfo {
    AdsRewardType adsRewardType = AdsRewardType::Shop;
    RewardType rewardType = RewardType::None;
    int rewardCount = 0;
    int interval = 0;  // seconds the offer cools down after use
};

struct SoldierBadgeRvInfo {
    AdsRewardType adsRewardType = AdsRewardType::Soldier;
    RewardType rewardType = RewardType::None;
    int rewardCount = 0;
    int interval = 0;
};

struct InPlayRvInfo {
    int stageNo = 0;
    int index = 0;
    AdsRewardType adsRewardType = AdsRewardType::Inplay;
    RewardType rewardType = RewardType::None;
    std::string rewardIcon;  // sprite path
    int rewardCount = 0;
    int showInterval = 0;
    int showTime = 0;  // seconds the offer stays on the play screen
};

class RvManager : public SceneSingleton<RvManager> {
public:
    const ShopRvInfo* GetShopRvInfo(RewardType rewardType) const;
    const SoldierBadgeRvInfo* GetSoldierBadgeRvInfo(RewardType rewardType) const;
    const InPlayRvInfo* GeInPlayRvInfo(int index) const;
    int InplayRvCount() const;
    void OnInplayRv();
    void NextInplayRv();
    void ShowInplayRv();
    void ShowInter();
    bool IsShowInter() const { return isShowInter; }

protected:
    bool isShowInter = true;
};

}  // namespace game
