#pragma once
// The game's one way to ask for an ad. Callers pass a callback that receives 1 when the
// reward is to be granted and 0 otherwise; every callback is answered at most once.
//
// Interstitials are paced by the remote values (start level, start time, the gaps after an
// interstitial and after a rewarded video). While an ad is up the tank takes no damage and
// the game stands still; both come back when the ad ends, however it ends. An ad network
// that never answers is taken down by a watchdog ("ads.watchdog_seconds", default 60 s of
// real time) and the request answered 0.
#include "game/core/SceneSingleton.h"
#include "game/data/GameEnums.h"
#include "game/services/AdProvider.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class AdsManager : public SceneSingleton<AdsManager>, public AdProviderListener {
public:
    static constexpr int Priority = 1;
    static constexpr int kWatchdogError = -2;

    // --- pacing values and switches, read from the remote configuration at every load ---
    float interstitialStartLevel = 0;
    float rvInterstitialTimer = 0;
    float interstitialTimer = 0;
    float interstitialStartTime = 0;
    bool bannersDisabled = false;
    bool crossPromoDisabled = false;
    bool rewardedAdsDisabled = false;
    bool interstitialsDisabled = false;

    AdsType adsType = AdsType::None;  // which reward button asked for the current video
    float lastInterstitialShowTime = 0;
    float lastRvInterstitialShowTime = 0;
    std::function<void(int)> callbackReward;
    std::function<void(int)> callbackIntertitial;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // --- for the game ---
    void ShowReward(AdsType adsType, std::function<void(int)> callback);
    // Asked only through the interstitial pacing of the offers manager; the answer is not used.
    void ShowInter(std::function<void(int)> callback);
    // Whether the interstitial pacing allows one now (level: the current quest's id).
    bool IsInterReady() const;

    // --- the ad network side ---
    void OnInitialize();
    bool IsInitialized() const;
    void LoadAds(AdKind kind);
    bool IsAdReady(AdKind kind) const;
    // level 0: none given (an interstitial then does not show).
    void ShowAd(AdKind kind, const std::string& placement, int level);

    // The pacing test for level L at game time t.
    bool PacingPasses(float level, float now) const;

    // Puts another ad network in place (a test's fake) and initialises it.
    void UseProvider(std::unique_ptr<AdProvider> provider);
    AdProvider* Provider() const { return provider_.get(); }
    // The kind of ad on screen now (None when no ad is up).
    AdKind Showing() const { return showing_; }

    // --- events from the ad network ---
    void OnSdkInitialized() override;
    void OnAdLoaded(AdKind kind, const AdEventInfo& info) override;
    void OnAdLoadFailed(AdKind kind, int errorCode) override;
    void OnAdDisplayed(AdKind kind, const AdEventInfo& info) override;
    void OnAdDisplayFailed(AdKind kind, const AdEventInfo& info, int errorCode) override;

    // The engine's game clock: seconds since start, standing still at time scale 0.
    static float Now();

private:
    void ReadRemoteValues();
    bool HasInternet() const;
    void AnswerReward(int result);
    void AnswerInter(int result);
    void Answer(AdKind kind, int result);  // the pending callback of that kind
    void DamageBackOn();
    void AdUp(AdKind kind);
    void AdDown();
    void ReloadLater(AdKind kind);
    // Shows the ad when `allowed` and stamps `shownAt`; otherwise answers its request 0.
    void Present(AdKind kind, const std::string& placement, bool allowed, float& shownAt);

    std::unique_ptr<AdProvider> provider_;
    AdKind showing_ = AdKind::None;
    std::string showingPlacement_;
    float showingFor_ = 0;  // real seconds the ad on screen has been up
    float watchdogSeconds_ = 60;  // read from the settings when an ad goes up
};

}  // namespace game
