/*
 * Runs one full-screen ad at a time between the game's requests and the ad provider. A request
 * stores its callback, passes the ready, switch and pacing tests, and then stops game time while
 * the provider shows the ad. The provider's events come back through Tick, take the ad down,
 * answer the stored callback and lift the damage protection. The kind on screen is the shared
 * state that requests, events and the watchdog all check. A refused request is answered as well,
 * so a caller need not tell refusal from failure.
 */
#include "game/services/AdsManager.h"

#include "engine/platform/Settings.h"
#include "engine/scene/EnumNames.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/data/QuestData.h"
#include "game/play/GamePlayManager.h"
#include "game/services/Analytics.h"
#include "game/services/LocalAdProvider.h"
#include "game/services/RemoteConfig.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIGlobal.h"

namespace game {

namespace {
constexpr float kDamageBackDelay = 1.f;  // the play session lifts the protection this long after
constexpr float kReloadDelay = 2.f;

// The member pointer picks which ad switch to test. With DebugMode on and RvAdsOn off, ShowReward
// grants the reward without an ad; with DebugMode off the switches have no effect.
bool DebugSkips(bool GameManager::*switchOn) {
    if (!GameManager::IsInstance()) return false;
    GameManager* gm = GameManager::instance();
    return gm->DebugMode && !(gm->*switchOn);
}

// Without a stage manager this is 0, which ShowAd treats as no level and so refuses an
// interstitial.
int CurrentStageNo() { return StageManager::IsInstance() ? StageManager::instance()->CurrentStageNo() : 0; }

void DamageOff(bool off) {
    if (GamePlayManager::IsInstance()) GamePlayManager::instance()->DamageOff(off);
}
}  // namespace

float AdsManager::Now() { return engine::Time::time(); }

// ------------------------------------------------------------------------------ lifecycle

void AdsManager::Awake() {
    SceneSingleton<AdsManager>::Awake();
    // Only the object the singleton has registered starts a provider; a duplicate must not bring
    // up a second one.
    if (m_Instance.Get() == this) OnInitialize();
}

void AdsManager::OnInitialize() {
    // A provider put in earlier through UseProvider is kept, so a test's fake is not replaced
    // here.
    if (!provider_) UseProvider(std::make_unique<LocalAdProvider>());
    // The remote values come from the ad network's variable service: readable once it is up.
    RemoteConfig::SetMediationReady([] { return AdsManager::IsInstance() && AdsManager::instance()->IsInitialized(); });
    engine::Log::Info("AdsManager OnInitialize");
}

void AdsManager::UseProvider(std::unique_ptr<AdProvider> provider) {
    // The old provider is destroyed by the assignment below and can no longer report the end of
    // its ad, so game time has to be set running again here.
    if (showing_ != AdKind::None) AdDown();
    provider_ = std::move(provider);
    if (provider_) provider_->Initialize(this);
}

void AdsManager::OnDestroy() {
    // A request still open when the manager goes is answered, so no screen waits for ever
    // and the tank is not left protected or the game standing.
    if (showing_ != AdKind::None) AdDown();
    // Time already runs again and no ad counts as showing when these callbacks are called.
    AnswerReward(0);
    AnswerInter(0);
    provider_.reset();
    SceneSingleton<AdsManager>::OnDestroy();
}

void AdsManager::Update() {
    if (!provider_) return;
    // Unscaled time is needed because the time scale is 0 under an ad: scaled time would stand
    // still and the watchdog would never fire.
    const float dt = engine::Time::unscaledDeltaTime();
    provider_->Tick(dt);
    // Tick may have delivered the ad's end just now, so the state is read after it, not before.
    if (showing_ == AdKind::None) return;
    showingFor_ += dt;
    const float limit = watchdogSeconds_;
    if (showingFor_ <= limit) return;
    // Kept in a local because Abort may lead to AdDown, which resets showing_ to None.
    const AdKind kind = showing_;
    engine::Log::Warn("the {} ad gave no answer for {:.0f} s: taken off the screen and answered 0", AdKindName(kind), limit);
    // An ad already seen through still counts (the network reports it displayed at once).
    provider_->Abort(kind);
    // If Abort already led to a displayed event, showing_ has changed and the request is not
    // answered twice. The braces build a copy of the placement, which must outlive the clearing of
    // showingPlacement_ in AdDown.
    if (showing_ == kind) OnAdDisplayFailed(kind, {showingPlacement_, provider_->NetworkName()}, kWatchdogError);
}

void AdsManager::OnSdkInitialized() {
    // This network has no consent dialog: the flow is complete once it is up.
    engine::Log::Info("ad network initialised: {}", IsInitialized());
    LoadAds(AdKind::All);  // reads the remote values first
}

bool AdsManager::IsInitialized() const { return provider_ && provider_->IsInitialized(); }
bool AdsManager::HasInternet() const { return provider_ && provider_->HasInternet(); }

// -------------------------------------------------------------------------------- loading

void AdsManager::ReadRemoteValues() {
    // Until the first load the fields keep their defaults: zero limits and no kind switched off.
    // Later changes of the remote values take effect at the next LoadAds.
    interstitialStartLevel = RemoteConfig::AdFloat("interstitialStartLevel");
    rvInterstitialTimer = RemoteConfig::AdFloat("rvInterstitialTimer");
    interstitialTimer = RemoteConfig::AdFloat("interstitialTimer");
    interstitialStartTime = RemoteConfig::AdFloat("interstitialStartTime");
    bannersDisabled = RemoteConfig::AdBool("bannersDisabled");
    crossPromoDisabled = RemoteConfig::AdBool("crossPromoDisabled");
    rewardedAdsDisabled = RemoteConfig::AdBool("rewardedAdsDisabled");
    interstitialsDisabled = RemoteConfig::AdBool("interstitialsDisabled");
}

void AdsManager::LoadAds(AdKind kind) {
    engine::Log::Info("LoadAds : {}", AdKindName(kind));
    ReadRemoteValues();
    if (!provider_) return;
    // All tries the three kinds one by one, and each still obeys its own switch.
    const bool all = kind == AdKind::All;
    if ((all || kind == AdKind::Interstitial) && !interstitialsDisabled) provider_->Load(AdKind::Interstitial);
    if ((all || kind == AdKind::Rewarded) && !rewardedAdsDisabled) provider_->Load(AdKind::Rewarded);
    if ((all || kind == AdKind::Banner) && !bannersDisabled) provider_->Load(AdKind::Banner);
}

bool AdsManager::IsAdReady(AdKind kind) const {
    // Banners count as ready without asking the provider, even when there is none.
    if (kind == AdKind::Banner) return true;
    return provider_ && provider_->IsReady(kind);
}

void AdsManager::ReloadLater(AdKind kind) {
    // The manager may be gone when the delay ends, so the callback holds a Ref and tests it
    // instead of capturing this.
    GameManager::instance()->Delay(kReloadDelay, [self = engine::Ref<AdsManager>(this), kind] {
        if (AdsManager* m = self.Get()) m->LoadAds(kind);
    });
}

// --------------------------------------------------------------------------------- pacing

bool AdsManager::PacingPasses(float level, float now) const {
    // All four conditions must hold. With interstitialTimer 60 and the last interstitial at 100, a
    // request at 150 fails (50 < 60) and one at 160 passes this part. The times are game time, so
    // seconds spent under an ad do not count towards a gap.
    return level >= interstitialStartLevel && now - lastInterstitialShowTime >= interstitialTimer &&
           now >= interstitialStartTime && now - lastRvInterstitialShowTime >= rvInterstitialTimer;
}

bool AdsManager::IsInterReady() const {
    // Level 1 stands in when there is no stage or no current quest.
    int level = 1;
    if (Stage* stage = StageManager::IsInstance() ? StageManager::instance()->CurrentStage() : nullptr)
        if (const QuestData* q = stage->CurrentQuest()) level = q->Id;
    return PacingPasses(static_cast<float>(level), Now());
}

// ------------------------------------------------------------------------------- requests

void AdsManager::ShowReward(AdsType type, std::function<void(int)> callback) {
    // This exit and the one below answer the caller's own callback and leave callbackReward alone,
    // so a request already waiting keeps its place.
    if (DebugSkips(&GameManager::RvAdsOn)) {
        if (callback) callback(1);
        return;
    }
    if (!HasInternet()) {
        if (UIGlobal* bar = UIGlobal::instance()) bar->ShowInternetFail();
        if (callback) callback(0);
        return;
    }
    // A second request before the first is answered takes its place: only it is answered.
    callbackReward = std::move(callback);
    // Stored because the displayed event does not carry the type; OnAdDisplayed reports it to
    // analytics.
    adsType = type;
    if (showing_ == AdKind::Rewarded) {
        engine::Log::Info("ShowReward while a video is up: the new request waits for it");
        return;
    }
    // An interstitial on screen also refuses the video, since only one ad can be up.
    if (showing_ != AdKind::None || !IsAdReady(AdKind::Rewarded)) {
        engine::Log::Info("ShowReward IsAdReady false");
        if (UIGlobal* bar = UIGlobal::instance()) bar->ShowAdsFail();
        AnswerReward(0);
        LoadAds(AdKind::Rewarded);
        return;
    }
    // Protection goes on before ShowAd because each refusal in ShowAd and Present lifts it again.
    DamageOff(true);
    engine::Log::Info("ShowReward IsAdReady");
    ShowAd(AdKind::Rewarded, std::string(engine::EnumName(type)), CurrentStageNo());
}

void AdsManager::ShowInter(std::function<void(int)> callback) {
    if (DebugSkips(&GameManager::InterAdsOn) || !HasInternet()) {
        if (callback) callback(1);
        return;
    }
    callbackIntertitial = std::move(callback);
    if (showing_ == AdKind::Interstitial) return;  // the ad on screen answers the new request
    if (showing_ != AdKind::None || !IsAdReady(AdKind::Interstitial)) {
        engine::Log::Info("ShowInter IsAdReady false");
        AnswerInter(0);
        // The load serves a later request; this one has already been answered.
        LoadAds(AdKind::Interstitial);
        return;
    }
    engine::Log::Info("ShowInter IsAdReady");
    DamageOff(true);
    ShowAd(AdKind::Interstitial, "Inter", CurrentStageNo());
}

void AdsManager::ShowAd(AdKind kind, const std::string& placement, int level) {
    // Either kind of request may be waiting here, so both slots are answered; an empty slot is
    // skipped.
    if (!IsInitialized()) {
        AnswerInter(0);
        AnswerReward(0);
        DamageBackOn();
        engine::Log::Info("ShowAd IsInitialized false");
        return;
    }
    if (kind == AdKind::Interstitial) {
        // Pacing is tested here too, with the level passed in. With interstitialStartLevel 3,
        // level 2 is refused and its request answered 0.
        Present(kind, placement, level > 0 && !interstitialsDisabled && PacingPasses(static_cast<float>(level), Now()),
                lastInterstitialShowTime);
    } else if (kind == AdKind::Rewarded) {
        // A video has no pacing of its own, but its stamp holds back interstitials through
        // rvInterstitialTimer.
        Present(kind, placement, !rewardedAdsDisabled, lastRvInterstitialShowTime);
    }
}

void AdsManager::Present(AdKind kind, const std::string& placement, bool allowed, float& shownAt) {
    if (!allowed) {
        Answer(kind, 0);
        DamageBackOn();
        return;
    }
    // The state is set before Show because the end events compare their kind with showing_ to
    // decide whether to take the ad down.
    AdUp(kind);
    showingPlacement_ = placement;
    provider_->Show(kind, placement);
    shownAt = Now();
}

// ------------------------------------------------------------------------------- answers

namespace {
// Answering clears the slot first, so a callback that asks again is kept for its own answer.
void AnswerOnce(std::function<void(int)>& slot, int result) {
    auto cb = std::move(slot);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
    slot = nullptr;
    if (cb) cb(result);
}
}  // namespace

void AdsManager::AnswerReward(int result) { AnswerOnce(callbackReward, result); }
void AdsManager::AnswerInter(int result) { AnswerOnce(callbackIntertitial, result); }
void AdsManager::Answer(AdKind kind, int result) {
    if (kind == AdKind::Interstitial) AnswerInter(result);
    else AnswerReward(result);
}

void AdsManager::DamageBackOn() { DamageOff(false); }

// The ad covers the screen: the game stands still under it until it ends.
void AdsManager::AdUp(AdKind kind) {
    showing_ = kind;
    showingFor_ = 0;
    // Read for each ad, so a changed setting applies from the next ad on.
    watchdogSeconds_ = engine::Settings::GetFloat("ads.watchdog_seconds", 60.f);
    engine::Time::SetTimeScale(0);
}

void AdsManager::AdDown() {
    showing_ = AdKind::None;
    showingPlacement_.clear();
    engine::Time::SetTimeScale(1);
}

// ------------------------------------------------------------------------- network events

void AdsManager::OnAdLoaded(AdKind kind, const AdEventInfo& info) {
    Analytics::SendAdLoaded(AdKindName(kind), info.placement, info.network);
}

void AdsManager::OnAdLoadFailed(AdKind kind, int errorCode) {
    engine::Log::Info("ad load failed : {} ({})", AdKindName(kind), errorCode);
    Analytics::SendAdLoadFailed(AdKindName(kind), errorCode);
}

void AdsManager::OnAdDisplayed(AdKind kind, const AdEventInfo& info) {
    // A banner has no waiting callback and does not stop the game, so it is only counted.
    if (kind == AdKind::Banner) {
        Analytics::SendBannerShown();
        return;
    }
    // The ad comes down before the answer, so a callback that asks for another ad does not find
    // this one still up. An event of another kind leaves the ad on screen alone.
    if (showing_ == kind) AdDown();
    if (kind == AdKind::Interstitial) {
        engine::Log::Info("OnAdDisplayed callbackIntertitial !! ");
        // An interstitial grants nothing, so even one seen to its close answers 0.
        AnswerInter(0);
        engine::Time::SetTimeScale(1);
        lastInterstitialShowTime = Now();
        Analytics::SendInterShown(CurrentStageNo(), info.placement, info.network);
    } else {
        engine::Log::Info("OnAdDisplayed callbackReward !! ");
        AnswerReward(1);
        engine::Time::SetTimeScale(1);
        // Replaces the stamp Present made at the start, so the gap counts from the end of the
        // video.
        lastRvInterstitialShowTime = Now();
        Analytics::SendRewardShown(adsType, info.network);
    }
    // The play session lifts the protection one second after this.
    DamageBackOn();
    ReloadLater(kind);
}

void AdsManager::OnAdDisplayFailed(AdKind kind, const AdEventInfo& info, int errorCode) {
    engine::Log::Info("OnAdDisplayFailed callbackReward !! ");
    // As the stamp is kept, a failed video still delays the next interstitial by
    // rvInterstitialTimer.
    if (showing_ == kind) AdDown();
    // The stamp ShowAd made when a video started stays as it is.
    if (kind == AdKind::Rewarded)
        if (UIGlobal* bar = UIGlobal::instance()) bar->ShowAdsFail();
    Answer(kind, 0);
    DamageBackOn();
    // The next request finds no ad ready and loads one.
    Analytics::SendAdShowFailed(AdKindName(kind), info.placement, info.network, errorCode);
}

}  // namespace game
