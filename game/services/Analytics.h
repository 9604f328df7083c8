#pragma once
// PARALLEL-STUB: the owner replaces this file.
// The game's one door to analytics. Every event goes to the event sink (one JSON line per
// event in "analytics.jsonl" in the data folder, and a copy in memory for tests).
#include "game/core/SceneSingleton.h"
#include "game/data/GameEnums.h"

#include <map>
#include <string>

namespace game {

class Analytics : public SceneSingleton<Analytics> {
public:
    // Design event with the text as its id (empty texts are not sent).
    static void LogEvent(const std::string& eventData);
    // The publisher's named event with text parameters.
    static void PublisherEvent(const std::string& name, const std::map<std::string, std::string>& params = {});

    // Ad lifecycle, called by the ads manager. `kind` is "interstitial", "rewarded" or "banner".
    static void SendInterShown(int stageNo, const std::string& placement, const std::string& network);
    static void SendRewardShown(AdsType adsType, const std::string& network);
    static void SendAdLoaded(const std::string& kind, const std::string& placement, const std::string& network);
    static void SendAdLoadFailed(const std::string& kind, int errorCode);
    static void SendAdShowFailed(const std::string& kind, const std::string& placement, const std::string& network,
                                 int errorCode);
    static void SendBannerShown();
};

}  // namespace game
