/*
 * Turns the game's calls into time-stamped events and writes each one to memory and to a file. The
 * ad senders build on the design, ad and publisher senders, and these all end in Send, which fills
 * both sinks. The senders are static and do not check the service flags, so they work before
 * Initialize. The instance part only tracks start-up: it sets the flags and runs the finish
 * callbacks.
 */
#include "game/services/Analytics.h"

#include "engine/platform/Platform.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Log.h"
#include "game/services/PublisherSettings.h"

#include <chrono>
#include <ctime>
#include <memory>

namespace game {

namespace {

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    // Date and milliseconds come from the same clock reading, so they cannot disagree across a
    // second boundary. strftime has no milliseconds, so they are appended with three digits: a
    // remainder of 7 becomes ".007Z".
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return fmt::format("{}.{:03}Z", buf, ms);
}

// The file follows the data folder: a test or tool that moves the folder gets a new file.
AnalyticsFileSink& FileSink() {
    static std::unique_ptr<AnalyticsFileSink> sink;
    static unsigned generation = 0;
    // The generation changes with the data folder. A new sink also starts without the old one's
    // failed state, so writing is tried again in the new folder. The returned reference is good
    // only until the next such change, so callers should not keep it.
    if (!sink || generation != engine::Platform::DataDirGeneration()) {
        generation = engine::Platform::DataDirGeneration();
        sink = std::make_unique<AnalyticsFileSink>(engine::Platform::DataDir() / AnalyticsFileSink::kFileName);
    }
    return *sink;
}

void Send(const char* kind, std::string name, std::map<std::string, std::string> params = {}) {
    AnalyticsEvent e{UtcNow(), kind, std::move(name), std::move(params)};
    // Memory comes first and does not depend on the file, so an event is recorded there even when
    // the file cannot be written.
    Analytics::Memory().Write(e);
    FileSink().Write(e);
}

// "interstitial" -> "Interstitial": the publisher names its ad events per kind.
std::string KindName(const std::string& kind) {
    // The substitute for an empty kind also guarantees that s[0] is a real character. Only a to z
    // are changed: "rewarded" gives "Rewarded", and SendAdLoaded makes "RewardedLoaded" of it.
    std::string s = kind.empty() ? "Ad" : kind;
    if (s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

const char* StatusName(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Fail: return "Fail";
        case ProgressionStatus::Complete: return "Complete";
    }
    // Reached only by a value outside the enum.
    return "Start";
}

}  // namespace

// Numbers stay unique only while quest ids are below 100: stage 1 with quest 103 and stage 2 with
// quest 3 both give 203.
int Analytics::QuestNumber(int stageNo, int questId) { return questId + stageNo * 100; }

AnalyticsMemorySink& Analytics::Memory() {
    // Created on first use, so events can be recorded before any Analytics object exists.
    static AnalyticsMemorySink memory;
    return memory;
}

void Analytics::LogEvent(const std::string& eventData) {
    if (eventData.empty()) return;
    Send("design", eventData);
}

void Analytics::ProgressionEvent(ProgressionStatus status, const std::string& progression) {
    // The status becomes the event's name and the quest number goes into the parameters.
    Send("progression", StatusName(status), {{"progression", progression}});
}

void Analytics::AdEvent(const std::string& action, const std::string& adType, const std::string& network,
                        const std::string& placement) {
    Send("ad", action, {{"adType", adType}, {"network", network}, {"placement", placement}});
}

void Analytics::PublisherEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    if (name.empty()) return;
    Send("publisher", name, params);
}

void Analytics::SendGameStart() { PublisherEvent("GameStart"); }

void Analytics::SendInterShown(int stageNo, const std::string& placement, const std::string& network) {
    // One interstitial makes three events, one for each way of counting: in stage 12 a design
    // event "Inter:12", an ad event "Show" and a publisher event "InterstitialShow".
    LogEvent(fmt::format("Inter:{}", stageNo));
    AdEvent("Show", "Interstitial", network, placement);
    PublisherEvent("InterstitialShow", {{"placement", placement}, {"network", network}});
}

void Analytics::SendRewardShown(AdsType adsType, const std::string& network) {
    // The reward button's enum name serves as the placement, so the design id and both other
    // events agree on it.
    const std::string placement = engine::EnumName(adsType);
    LogEvent("RV:" + placement);
    AdEvent("RewardReceived", "RewardedVideo", network, placement);
    PublisherEvent("RewardedShow", {{"placement", placement}, {"network", network}});
}

void Analytics::SendAdLoaded(const std::string& kind, const std::string& placement, const std::string& network) {
    PublisherEvent(KindName(kind) + "Loaded", {{"placement", placement}, {"network", network}});
}

void Analytics::SendAdLoadFailed(const std::string& kind, int errorCode) {
    // The reason text is fixed; only errorCode tells one failure from another.
    PublisherEvent(KindName(kind) + "LoadFailed", {{"reason", "no_network"}, {"errorCode", std::to_string(errorCode)}});
}

void Analytics::SendAdShowFailed(const std::string& kind, const std::string& placement, const std::string& network,
                                 int errorCode) {
    PublisherEvent(KindName(kind) + "ShowFailed",
                   {{"placement", placement}, {"network", network}, {"errorCode", std::to_string(errorCode)}});
}

void Analytics::SendBannerShown() { PublisherEvent("BannerShow"); }

void Analytics::Initialize(bool appTracking, std::function<void()> finish) {
    IsAppTracking = appTracking;
    // Stored before the service starts, because InitAnalyticsService is what calls it.
    analyticsFinish_ = std::move(finish);
    InitAnalyticsService();
}

void Analytics::InitAnalyticsService() {
    engine::Log::Info("Analytics : initialising the analytics service");
    // The local service needs no set-up; ad revenue is not forwarded anywhere.
    isAnalytics = true;
    // The callback stays stored, so a permission answer arriving after Initialize runs it again.
    if (analyticsFinish_) analyticsFinish_();
}

void Analytics::InitAttribution(std::function<void()> finish) {
    attributionFinish_ = std::move(finish);
    const PublisherSettings& s = PublisherSettings::Get();
    engine::Log::Info("Analytics : attribution config token {} environment production log level info",
                      s.attributionAppTokenAndroid.empty() ? "(none)" : s.attributionAppTokenAndroid);
    // Set before the callback runs, so finish already sees the service as started.
    isAttributionStarted = true;
    engine::Log::Info("Analytics : attribution start complete");
    if (attributionFinish_) attributionFinish_();
}

// Whatever the player answers, the analytics service starts; the answer is only logged.
void Analytics::OnAppTrackingAnswer(const char* answer) {
    engine::Log::Info("{}", answer);
    InitAnalyticsService();
}
void Analytics::OnAppTrackingNotDetermined() { OnAppTrackingAnswer("NotDetermined"); }
void Analytics::OnAppTrackingRestricted() { OnAppTrackingAnswer("Restricted"); }
void Analytics::OnAppTrackingDenied() { OnAppTrackingAnswer("Denied"); }
void Analytics::OnAppTrackingAuthorized() { OnAppTrackingAnswer("Authorized"); }

}  // namespace game
