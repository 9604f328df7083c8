/*
 * Shows the panel over a running ad: a countdown, then a close button, plus a skip button while a
 * rewarded ad still has time left. Create builds the panel and fixes its kind, SetRemaining then
 * drives text and buttons from the seconds left, and TakeTap hands over the stored tap.
 */
#include "game/services/AdOverlay.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonWire.h"

#include <cmath>

namespace game {

namespace {
// An unset reference is skipped, and SetActive runs only on a real change, so repeated calls with
// the same state cost little.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get(); g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

void AdOverlay::Reflect(engine::Fields<AdOverlay>& f) {
    f("text_Countdown", &AdOverlay::text_Countdown)("title", &AdOverlay::title)("titleReward", &AdOverlay::titleReward)(
        "btn_AdClose", &AdOverlay::btn_AdClose)("btn_AdSkip", &AdOverlay::btn_AdSkip)("rewardNote", &AdOverlay::rewardNote);
}

void AdOverlay::Awake() {
    WireButton(this, btn_AdClose.Get(), &AdOverlay::Close_OnClick);
    WireButton(this, btn_AdSkip.Get(), &AdOverlay::Skip_OnClick);
    Show(btn_AdClose, false);
}

// Returns null when the template fails to load or has no AdOverlay; in the latter case the
// instance is destroyed first.
AdOverlay* AdOverlay::Create(bool rewarded) {
    auto tpl = engine::Template::Load(kResourcePath);
    engine::GameObject* go = tpl ? engine::Instantiate(tpl) : nullptr;
    AdOverlay* overlay = go ? go->GetComponent<AdOverlay>() : nullptr;
    if (!overlay) {
        engine::Log::Error("the ad overlay {} cannot be shown", kResourcePath);
        if (go) engine::Destroy(go);
        return nullptr;
    }
    go->SetName(kObjectName);
    overlay->SetRewarded(rewarded);
    return overlay;
}

void AdOverlay::SetRewarded(bool rewarded) {
    rewarded_ = rewarded;
    Show(title, !rewarded);
    Show(titleReward, rewarded);
    Show(rewardNote, rewarded);
    Show(btn_AdSkip, rewarded);
}

void AdOverlay::SetRemaining(float seconds) {
    const bool done = seconds <= 0;
    // Rounding up shows 4.2 as 5 and 0.3 as 1, so 0 never appears; at zero the text empties.
    if (engine::ui::Text* t = text_Countdown.Get())
        t->SetText(done ? std::string() : engine::ui::Text::Format("{0}", static_cast<int>(std::ceil(seconds))));
    Show(btn_AdClose, done);
    Show(btn_AdSkip, rewarded_ && !done);
}

// Leaves no button to press until SetRemaining runs again.
void AdOverlay::SetStuck() {
    if (engine::ui::Text* t = text_Countdown.Get()) t->SetText("...");
    Show(btn_AdClose, false);
    Show(btn_AdSkip, false);
}

AdOverlay::Tap AdOverlay::TakeTap() {
    Tap t = tap_;
    // Clearing makes each tap count once.
    tap_ = Tap::None;
    return t;
}

}  // namespace game
