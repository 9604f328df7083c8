#pragma once
// The rewarded-video offers (shop, in-play, soldier badge) and the interstitial pacing.
// The offer lists are the scene's configuration (the RvManager object of the boot scene).
//
// Interstitials are asked for by the game clock every 2 s once 10 s of play have passed;
// ShowInter lets one through only when nothing on screen would be interrupted by it.
#include "engine/scene/Reflect.h"
#include "engine/time/Routine.h"
#include "game/core/SceneSingleton.h"
#include "game/data/GameEnums.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

struct ShopRvInfo {
    AdsRewardType adsRewardType = AdsRewardType::Shop;
    RewardType rewardType = RewardType::None;
    int rewardCount = 0;
    int interval = 0;  // seconds the offer cools down after use
    static void Reflect(engine::Fields<ShopRvInfo>& f);
};

struct SoldierBadgeRvInfo {
    AdsRewardType adsRewardType = AdsRewardType::Soldier;
    RewardType rewardType = RewardType::None;
    int rewardCount = 0;
    int interval = 0;
    static void Reflect(engine::Fields<SoldierBadgeRvInfo>& f);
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
    static void Reflect(engine::Fields<InPlayRvInfo>& f);
};

class RvManager : public SceneSingleton<RvManager> {
public:
    int inplayRvInterval = 30;  // seconds between two in-play offers
    std::vector<ShopRvInfo> shopRvInfos;
    std::vector<InPlayRvInfo> inPlayRvInfos;
    std::vector<SoldierBadgeRvInfo> soldierBadgeRvInfos;
    int inplayRvIndex = 0;
    // A boss is making its entrance: no interstitial over it. Cleared when a stage starts.
    bool isBossAppear = false;
    // Where an in-play offer is handed: the play screen unless another listener is set.
    std::function<void(const InPlayRvInfo*)> showInPlayRv;

    static void Reflect(engine::Fields<RvManager>& f);
    void Awake() override;

    const ShopRvInfo* GetShopRvInfo(RewardType rewardType) const;
    const SoldierBadgeRvInfo* GetSoldierBadgeRvInfo(RewardType rewardType) const;
    const InPlayRvInfo* GeInPlayRvInfo(int index) const;
    int InplayRvCount() const;
    void OnInplayRv();
    void NextInplayRv();
    void ShowInplayRv();
    void ShowInter();
    bool IsShowInter() const { return isShowInter; }
    void SetBossAppear(bool appearing) { isBossAppear = appearing; }

    // Why no interstitial may be asked for now, or empty when one may (the pacing of the
    // ads manager aside). For the log and for tests.
    std::string InterBlocker() const;

protected:
    bool isShowInter = true;

private:
    engine::Routine InplayRvWait();
    void ConnectClock();
};

}  // namespace game
