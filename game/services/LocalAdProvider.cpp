/*
 * Plays a full ad life cycle on a timer inside the process, with failures drawn at set rates. Load
 * starts a countdown in one of two slots, Tick runs it down and marks the slot ready or reports no
 * fill, Show uses the slot up and fills show_, and TickShow counts the watched time until EndShow
 * reports the outcome. Initialize and Show do not call the listener themselves: they queue events
 * that a later Tick delivers. Nothing advances without Tick.
 */
#include "game/services/LocalAdProvider.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/services/AdOverlay.h"

#include <algorithm>

namespace game {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
        case AdKind::Banner: return "banner";
        case AdKind::All: return "all";
        case AdKind::None: break;
    }
    return "none";
}

// Each field's own default is passed as the fallback. The seed goes through int and back, so -1 in
// the settings becomes 4294967295. presentation has no key and stays Auto.
LocalAdOptions LocalAdOptions::FromSettings() {
    LocalAdOptions o;
    o.noFillRate = engine::Settings::GetFloat("ads.no_fill_rate", o.noFillRate);
    o.showFailRate = engine::Settings::GetFloat("ads.show_fail_rate", o.showFailRate);
    o.offline = engine::Settings::GetBool("ads.offline", o.offline);
    o.seconds = engine::Settings::GetFloat("ads.seconds", o.seconds);
    o.headlessSeconds = engine::Settings::GetFloat("ads.headless_seconds", o.headlessSeconds);
    o.loadSeconds = engine::Settings::GetFloat("ads.load_seconds", o.loadSeconds);
    o.hang = engine::Settings::GetBool("ads.hang", o.hang);
    o.seed = static_cast<uint32_t>(engine::Settings::GetInt("ads.seed", static_cast<int>(o.seed)));
    return o;
}

// The failure draws have a generator of their own: switching failures on must not change
// what the rest of a seeded run does.
LocalAdProvider::LocalAdProvider(LocalAdOptions options) : options_(options), rng_(options.seed) {}

LocalAdProvider::~LocalAdProvider() { CloseOverlay(); }

void LocalAdProvider::Initialize(AdProviderListener* listener) {
    listener_ = listener;
    engine::Log::Info("local ad network: no fill {:.2f}, show fail {:.2f}, offline {}, hang {}", options_.noFillRate,
                      options_.showFailRate, options_.offline, options_.hang);
    Post([this] {
        initialized_ = true;
        if (listener_) listener_->OnSdkInitialized();
    });
}

// Every kind but Interstitial lands on the rewarded slot, so callers must filter first: Load
// checks the kind itself, Show goes through FindSlot.
LocalAdProvider::Slot& LocalAdProvider::SlotOf(AdKind kind) { return kind == AdKind::Interstitial ? inter_ : rewarded_; }
const LocalAdProvider::Slot* LocalAdProvider::FindSlot(AdKind kind) const {
    if (kind == AdKind::Interstitial) return &inter_;
    if (kind == AdKind::Rewarded) return &rewarded_;
    return nullptr;
}

// Rates at or beyond the ends answer without touching rng_, so they do not shift the sequence for
// the other draws. In between, 0.25 fails about one draw in four.
bool LocalAdProvider::Draw(float rate) {
    if (rate <= 0) return false;
    if (rate >= 1) return true;
    return std::uniform_real_distribution<float>(0.f, 1.f)(rng_) < rate;
}

AdEventInfo LocalAdProvider::Info(const std::string& placement) const { return {placement, NetworkName()}; }

void LocalAdProvider::Post(std::function<void()> event) { events_.push_back(std::move(event)); }

void LocalAdProvider::Load(AdKind kind) {
    if (kind == AdKind::All) {
        Load(AdKind::Interstitial);
        Load(AdKind::Rewarded);
        return;
    }
    if (kind != AdKind::Interstitial && kind != AdKind::Rewarded) return;  // no banners in this build
    Slot& s = SlotOf(kind);
    if (s.ready || s.loading) return;
    s.loading = true;
    s.loadLeft = options_.loadSeconds;
}

bool LocalAdProvider::IsReady(AdKind kind) const {
    const Slot* s = FindSlot(kind);
    return s && s->ready && show_.kind == AdKind::None;
}

float LocalAdProvider::Length() const { return show_.overlay ? options_.seconds : options_.headlessSeconds; }

void LocalAdProvider::Show(AdKind kind, const std::string& placement) {
    const Slot* slot = FindSlot(kind);
    if (!slot) return;
    const AdEventInfo info = Info(placement);
    if (show_.kind != AdKind::None || !slot->ready) {
        Post([this, kind, info] {
            if (listener_) listener_->OnAdDisplayFailed(kind, info, kNotLoaded);
        });
        return;
    }
    // The ad is used up before the failure draw, so a failed show also needs a new Load.
    SlotOf(kind).ready = false;
    if (Draw(options_.showFailRate)) {
        Post([this, kind, info] {
            if (listener_) listener_->OnAdDisplayFailed(kind, info, kShowFailed);
        });
        return;
    }
    show_ = {kind, placement, 0, false};
    const bool wantOverlay = options_.presentation == LocalAdOptions::Presentation::Overlay ||
                             (options_.presentation == LocalAdOptions::Presentation::Auto && engine::Platform::WindowUp());
    if (wantOverlay) {
        if (AdOverlay* o = AdOverlay::Create(kind == AdKind::Rewarded)) {
            overlay_.Reset(o);
            // Set before Length() is called, which picks seconds over headlessSeconds by this
            // flag. If Create gave nothing, the flag stays false and the ad runs on the headless
            // timer.
            show_.overlay = true;
            if (options_.hang) o->SetStuck();
            else o->SetRemaining(Length());
        }
    }
    engine::Log::Info("local ad network: showing {} ({}, {:.1f} s{})", AdKindName(kind), placement, Length(),
                      options_.hang ? ", set to hang" : "");
}

// An ad watched to its full length still counts as displayed when aborted; a shorter one is
// dropped with no listener call. With a length of 5, aborting at 5.2 reports OnAdDisplayed and at
// 3 reports nothing. A hanging ad is dropped either way.
void LocalAdProvider::Abort(AdKind kind) {
    if (show_.kind != kind) return;
    if (!options_.hang && show_.watched >= Length()) {
        EndShow(true, 0);
        return;
    }
    show_ = {};
    CloseOverlay();
}

void LocalAdProvider::Tick(float dt) {
    // Only the events waiting at the start of this frame: a handler that asks again is
    // answered next frame, as a network would.
    for (size_t n = events_.size(); n > 0 && !events_.empty(); --n) {
        auto e = std::move(events_.front());
        events_.pop_front();
        e();
    }
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
        Slot& s = SlotOf(kind);
        if (!s.loading) continue;
        s.loadLeft -= dt;
        if (s.loadLeft > 0) continue;
        // Cleared before the listener is called, so its handler can ask for the same kind again at
        // once.
        s.loading = false;
        if (options_.offline || Draw(options_.noFillRate)) {
            if (listener_) listener_->OnAdLoadFailed(kind, kNoFill);
            continue;
        }
        s.ready = true;
        if (listener_) listener_->OnAdLoaded(kind, Info(AdKindName(kind)));
    }
    TickShow(dt);
}

void LocalAdProvider::TickShow(float dt) {
    if (show_.kind == AdKind::None || options_.hang) return;
    show_.watched += dt;
    const bool seenThrough = show_.watched >= Length();
    if (!show_.overlay) {
        if (seenThrough) EndShow(true, 0);
        return;
    }
    AdOverlay* o = overlay_.Get();
    if (!o) {
        // Something else took the overlay away: what was watched is what counts.
        EndShow(seenThrough, kClosedEarly);
        return;
    }
    // Goes below zero while a finished ad waits for its tap: 5 - 5.2 gives -0.2. Time alone ends
    // only an ad without an overlay.
    o->SetRemaining(Length() - show_.watched);
    switch (o->TakeTap()) {
        case AdOverlay::Tap::Close:
            if (seenThrough) EndShow(true, 0);
            break;
        // Only a rewarded ad can be skipped, and a skip after the full length still counts as
        // seen.
        case AdOverlay::Tap::Skip:
            if (show_.kind == AdKind::Rewarded) EndShow(seenThrough, kClosedEarly);
            break;
        case AdOverlay::Tap::None: break;
    }
}

// Kind and placement are copied out before show_ is cleared. Both show_ and the overlay are gone
// before the listener is called, so its handler finds IsShowing() false and can start another
// show. errorCode matters only when seenThrough is false.
void LocalAdProvider::EndShow(bool seenThrough, int errorCode) {
    const AdKind kind = show_.kind;
    const AdEventInfo info = Info(show_.placement);
    show_ = {};
    CloseOverlay();
    if (!listener_) return;
    if (seenThrough) listener_->OnAdDisplayed(kind, info);
    else listener_->OnAdDisplayFailed(kind, info, errorCode);
}

// The reference is dropped in every case, but the object is destroyed only while there is a
// current scene.
void LocalAdProvider::CloseOverlay() {
    AdOverlay* o = overlay_.Get();
    overlay_.Reset();
    if (o && engine::Scene::Current()) {
        o->gameObject()->SetActive(false);
        engine::Destroy(o->gameObject());
    }
}

}  // namespace game
