#pragma once
// The game's one way to ask for an ad. Callers pass a callback that receives 1 when the
// reward is to be granted and 0 otherwise.
#include "game/core/SceneSingleton.h"
#include "game/data/GameEnums.h"

#include <functional>

namespace game {

class AdsManager : public SceneSingleton<AdsManager> {
public:
    void ShowReward(AdsType adsType, std::function<void(int)> callback);
    // Asked only through the interstitial pacing of the offers manager; the answer is not used.
    void ShowInter(std::function<void(int)> callback);
    // Whether the interstitial pacing allows one now.
    bool IsInterReady() const;
};

}  // namespace game
