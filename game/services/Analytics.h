#pragma once
// The game's one door to analytics: the analytics service (design, progression and ad
// events), the publisher's named events and the attribution service (started once, sends
// nothing). Every event goes to the event sinks: one JSON line per event in
// "analytics.jsonl" in the data folder, and a copy in memory for tests.
#include "game/core/SceneSingleton.h"
#include "game/data/GameEnums.h"
#include "game/services/AnalyticsSink.h"

#include <functional>
#include <map>
#include <string>

namespace game {

enum class ProgressionStatus { Start, Fail, Complete };

class Analytics : public SceneSingleton<Analytics> {
public:
    // The number quest events name a quest by: stage × 100 + quest id (stage 12, quest 3 is 1203).
    static int QuestNumber(int stageNo, int questId);

    // Design event with the text as its id (empty texts are not sent).
    static void LogEvent(const std::string& eventData);
    // Progression event; `progression` is the quest number as text.
    static void ProgressionEvent(ProgressionStatus status, const std::string& progression);
    // Ad event of the analytics service: `action` "Show" or "RewardReceived", `adType`
    // "Interstitial" or "RewardedVideo".
    static void AdEvent(const std::string& action, const std::string& adType, const std::string& network,
                        const std::string& placement);
    // The publisher's named event with text parameters.
    static void PublisherEvent(const std::string& name, const std::map<std::string, std::string>& params = {});
    // The publisher's game-start event, sent when loading starts.
    static void SendGameStart();

    // Ad lifecycle, called by the ads manager. `kind` is "interstitial", "rewarded" or "banner".
    static void SendInterShown(int stageNo, const std::string& placement, const std::string& network);
    static void SendRewardShown(AdsType adsType, const std::string& network);
    static void SendAdLoaded(const std::string& kind, const std::string& placement, const std::string& network);
    static void SendAdLoadFailed(const std::string& kind, int errorCode);
    static void SendAdShowFailed(const std::string& kind, const std::string& placement, const std::string& network,
                                 int errorCode);
    static void SendBannerShown();

    // What was sent since start or the last Clear (tests and the developer tools read it).
    static AnalyticsMemorySink& Memory();

    // Application start: keeps the permission flag, starts the analytics service, then `finish`.
    void Initialize(bool appTracking, std::function<void()> finish);
    // Starts the attribution service; `finish` runs once it has started.
    void InitAttribution(std::function<void()> finish);
    // Answers of the app-tracking permission prompt; each starts the analytics service.
    void OnAppTrackingNotDetermined();
    void OnAppTrackingRestricted();
    void OnAppTrackingDenied();
    void OnAppTrackingAuthorized();

    bool IsAppTracking = false;
    bool isAnalytics = false;
    bool isAttributionStarted = false;

private:
    void InitAnalyticsService();
    void OnAppTrackingAnswer(const char* answer);
    std::function<void()> analyticsFinish_;
    std::function<void()> attributionFinish_;
};

}  // namespace game
