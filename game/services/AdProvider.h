#pragma once
// What the ads manager needs from an ad network: start it, load an ad of a kind, ask
// whether one is ready, show it, and hear back what happened. A real mediation network
// would sit behind the same interface; the game ships the local stand-in (LocalAdProvider).
//
// Events arrive through the listener on the main thread, from inside Tick or later, never
// from inside the call that caused them, so a caller's own bookkeeping is done first.
#include <string>

namespace game {

enum class AdKind { None, Interstitial, Rewarded, Banner, All };

const char* AdKindName(AdKind kind);  // "interstitial", "rewarded", "banner", "all"

// Which ad an event is about.
struct AdEventInfo {
    std::string placement;
    std::string network;
};

class AdProviderListener {
public:
    virtual ~AdProviderListener() = default;
    virtual void OnSdkInitialized() = 0;
    virtual void OnAdLoaded(AdKind kind, const AdEventInfo& info) = 0;
    virtual void OnAdLoadFailed(AdKind kind, int errorCode) = 0;
    // The ad has been seen through: a rewarded video to its end, an interstitial to its close.
    virtual void OnAdDisplayed(AdKind kind, const AdEventInfo& info) = 0;
    // The ad could not be shown, or a rewarded video was closed before its end.
    virtual void OnAdDisplayFailed(AdKind kind, const AdEventInfo& info, int errorCode) = 0;
};

class AdProvider {
public:
    virtual ~AdProvider() = default;

    // The listener must outlive the provider (the ads manager owns both ends).
    virtual void Initialize(AdProviderListener* listener) = 0;
    virtual bool IsInitialized() const = 0;
    // Whether the device can reach the ad network at all.
    virtual bool HasInternet() const = 0;
    virtual void Load(AdKind kind) = 0;
    virtual bool IsReady(AdKind kind) const = 0;
    // Shows a loaded ad; the answer comes as displayed or display-failed.
    virtual void Show(AdKind kind, const std::string& placement) = 0;
    // Takes an ad that is still up off the screen. An ad already seen through reports
    // displayed; otherwise nothing is reported (the caller answers for it).
    virtual void Abort(AdKind kind) = 0;
    virtual std::string NetworkName() const = 0;
    // Once per frame, with the frame's real (unscaled) seconds: ads keep running while the
    // game stands still.
    virtual void Tick(float unscaledDt) = 0;
};

}  // namespace game
