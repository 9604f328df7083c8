/*
 * Collects a star rating and moves from the rating page to the thank-you page. Open resets both
 * pages, OnRate stores the stars and enables the submit button, and OnRateComplete acts on the
 * stored number. Closing marks the review state in the save whether or not a rating was submitted.
 */
#include "game/ui/UIPopup_Rate.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "game/save/UserDataManager.h"
#include "game/ui/ButtonWire.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

void UIPopup_Rate::Reflect(engine::Fields<UIPopup_Rate>& f) {
    f("rates", &UIPopup_Rate::rates)("starButtons", &UIPopup_Rate::starButtons)("btn_Rate", &UIPopup_Rate::btn_Rate)(
        "btn_Rate_Dis", &UIPopup_Rate::btn_Rate_Dis)("rate", &UIPopup_Rate::rate)("thanks", &UIPopup_Rate::thanks)(
        "closeButtons", &UIPopup_Rate::closeButtons);
}

void UIPopup_Rate::Awake() {
    for (size_t i = 0; i < starButtons.size(); ++i) {
        engine::GameObject* go = starButtons[i].Get();
        auto* b = go ? go->GetComponent<engine::ui::Button>() : nullptr;
        if (!b) continue;
        // The number comes from the position in the list, so a skipped entry does not shift the
        // others: without a third button, the fourth still gives 4 stars.
        b->AddListener([self = engine::Ref<UIPopup_Rate>(this), stars = static_cast<int>(i) + 1] {
            if (UIPopup_Rate* p = self.Get()) p->OnRate(stars);
        });
    }
    WireButton(this, btn_Rate.Get(), &UIPopup_Rate::OnRateComplete);
    for (const auto& c : closeButtons) WireButton(this, c.Get(), &UIPopup_Rate::Close_OnClick);
}

void UIPopup_Rate::Open() {
    for (const auto& star : rates) Show(star, false);
    // The old rateCount is not cleared, but the submit button stays hidden until OnRate has stored
    // a new one.
    Show(btn_Rate, false);
    Show(btn_Rate_Dis, true);
    Show(thanks, false);
    Show(rate, true);
}

void UIPopup_Rate::OnRate(int stars) {
    for (const auto& star : rates) Show(star, false);
    for (int i = 0; i < stars && i < static_cast<int>(rates.size()); ++i) Show(rates[i], true);
    rateCount = stars;
    Show(btn_Rate, true);
    Show(btn_Rate_Dis, false);
}

void UIPopup_Rate::OnRateComplete() {
    // Ratings of 4 and 5 open the store; 3 or less goes straight to the thanks.
    if (rateCount > 3) engine::Platform::OpenURL(StoreUrl());
    Show(rate, false);
    Show(thanks, true);
}

void UIPopup_Rate::ClosePopup() {
    // The settings popup shows its rating entry only while this state is 0.
    if (UserDataManager* ud = UserDataManager::IsInstance() ? UserDataManager::instance() : nullptr) ud->SetReviewState(1);
}

void UIPopup_Rate::Close_OnClick() {
    ClosePopup();
    gameObject()->SetActive(false);
}

std::string UIPopup_Rate::StoreUrl() {
    // The identifier is appended without a separator, so the configured text must end right where
    // it belongs.
    return engine::Settings::GetString("store_details_url", "market://details?id=") + engine::Platform::Identifier();
}

}  // namespace game
