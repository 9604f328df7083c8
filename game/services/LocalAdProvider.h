#pragma once
// The ad network of this build: nothing leaves the machine. With a window up an ad is the
// full-screen overlay (AdOverlay) with a countdown; without one it completes on its own
// after a set time. Settings make it fail the ways a real network fails, at chosen rates,
// so every failure path of the game can be played:
//
//   "ads.no_fill_rate"     0..1, share of loads that find no ad           (default 0)
//   "ads.show_fail_rate"   0..1, share of shows that fail to display       (default 0)
//   "ads.offline"          no internet at all                              (default false)
//   "ads.seconds"          length of an ad in the window                   (default 5)
//   "ads.headless_seconds" length of an ad without a window                (default 1)
//   "ads.load_seconds"     how long a load takes                           (default 0.5)
//   "ads.hang"             a shown ad never finishes (the watchdog's case) (default false)
//   "ads.seed"             seed of the failure draws                       (default 1)
#include "engine/scene/Object.h"
#include "game/services/AdProvider.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <random>

namespace game {

class AdOverlay;

struct LocalAdOptions {
    float noFillRate = 0;
    float showFailRate = 0;
    bool offline = false;
    float seconds = 5;
    float headlessSeconds = 1;
    float loadSeconds = 0.5f;
    bool hang = false;
    uint32_t seed = 1;
    // Overlay: always the overlay; Timer: never; Auto: the overlay while a window is up.
    enum class Presentation { Auto, Overlay, Timer } presentation = Presentation::Auto;

    static LocalAdOptions FromSettings();
};

class LocalAdProvider : public AdProvider {
public:
    // Error codes in the failure events.
    static constexpr int kNoFill = 204;
    static constexpr int kNotLoaded = -1;
    static constexpr int kShowFailed = 500;
    static constexpr int kClosedEarly = 1;

    explicit LocalAdProvider(LocalAdOptions options = LocalAdOptions::FromSettings());
    ~LocalAdProvider() override;

    void Initialize(AdProviderListener* listener) override;
    bool IsInitialized() const override { return initialized_; }
    bool HasInternet() const override { return !options_.offline; }
    void Load(AdKind kind) override;
    bool IsReady(AdKind kind) const override;
    void Show(AdKind kind, const std::string& placement) override;
    void Abort(AdKind kind) override;
    std::string NetworkName() const override { return "local"; }
    void Tick(float unscaledDt) override;

    const LocalAdOptions& options() const { return options_; }
    // The overlay of the ad on screen, if any (the autopilot and tests tap it).
    AdOverlay* Overlay() const { return overlay_.Get(); }
    bool IsShowing() const { return show_.kind != AdKind::None; }

private:
    struct Slot {
        bool ready = false;
        bool loading = false;
        float loadLeft = 0;
    };
    struct ShowState {
        AdKind kind = AdKind::None;
        std::string placement;
        float watched = 0;
        bool overlay = false;
    };

    Slot& SlotOf(AdKind kind);
    const Slot* FindSlot(AdKind kind) const;  // null for kinds this network has no slot for
    bool Draw(float rate);
    AdEventInfo Info(const std::string& placement) const;
    float Length() const;
    void TickShow(float dt);
    void EndShow(bool seenThrough, int errorCode);
    void CloseOverlay();
    void Post(std::function<void()> event);

    LocalAdOptions options_;
    AdProviderListener* listener_ = nullptr;
    bool initialized_ = false;
    Slot inter_, rewarded_;
    ShowState show_;
    engine::Ref<AdOverlay> overlay_;
    std::deque<std::function<void()>> events_;
    std::mt19937 rng_;
};

}  // namespace game
