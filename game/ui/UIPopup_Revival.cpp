/*
 * Offers two ways back after the tank is destroyed, both ending in Revive and the closing of the
 * popup. Close_OnClick spends the oil and revives at once; Revival_OnClick waits for the result of
 * a rewarded video and goes on to OnRevival, which leaves the oil alone. The oil label is filled
 * once from Start, through Initialize.
 */
#include "game/ui/UIPopup_Revival.h"

#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/play/GamePlayManager.h"
#include "game/save/UserDataManager.h"
#include "game/services/AdsManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/ButtonWire.h"
#include "game/ui/UIPlay.h"

namespace game {

namespace {
void Revive() {
    // Between stages there may be no current stage; the HUD is still refreshed then.
    if (Stage* stage = StageManager::instance()->CurrentStage()) stage->PlayerRevival();
    if (UIPlay* hud = UIPlay::instance()) hud->SetOnOffTargetIndicator();
}
}  // namespace

void UIPopup_Revival::Reflect(engine::Fields<UIPopup_Revival>& f) {
    f("keep_GoldPrice", &UIPopup_Revival::keep_GoldPrice)("text_GoldPrice", &UIPopup_Revival::text_GoldPrice)(
        "text_KeepCount", &UIPopup_Revival::text_KeepCount)("btn_Revival", &UIPopup_Revival::btn_Revival)(
        "btn_Close", &UIPopup_Revival::btn_Close);
}

void UIPopup_Revival::Awake() {
    WireButton(this, btn_Revival.Get(), &UIPopup_Revival::Revival_OnClick);
    WireButton(this, btn_Close.Get(), &UIPopup_Revival::Close_OnClick);
}

void UIPopup_Revival::Start() { Initialize(); }

// The off-screen indicators stay hidden while the tank waits here.
void UIPopup_Revival::OnEnable() {
    SingleInstancePopup::OnEnable();
    StageManager::SetScreenOpen(kObjectName, true);
    if (UIPlay* hud = UIPlay::instance()) hud->SetOnOffTargetIndicator();
}

void UIPopup_Revival::OnDisable() {
    StageManager::SetScreenOpen(kObjectName, false);
    SingleInstancePopup::OnDisable();
}

void UIPopup_Revival::Initialize() {
    if (engine::ui::Text* t = text_KeepCount.Get())
        t->SetText(engine::ui::Text::Format("{0}", UserDataManager::instance()->Oil()));
    if (engine::ui::Text* t = text_GoldPrice.Get()) t->SetText(engine::ui::Text::Format("{0}", keep_GoldPrice));
}

void UIPopup_Revival::Close_OnClick() {
    UserDataManager* ud = UserDataManager::instance();
    // Using exactly the amount held empties the cargo, and this happens before the tank is brought
    // back.
    ud->UseOil(ud->Oil());
    Revive();
    SetActive(false);
}

void UIPopup_Revival::Revival_OnClick() {
    // Without the ads manager no video can be earned: the screen stays as it is.
    AdsManager* ads = AdsManager::instance();
    if (!ads) return;
    ads->ShowReward(AdsType::RV_Revival, [self = engine::Ref<UIPopup_Revival>(this)](int result) {
        UIPopup_Revival* p = self.Get();
        // The result arrives later, when the popup may be gone, so the Ref is checked first. Only
        // result 1 counts as earned.
        if (!p || result != 1) return;
        engine::Log::Info("Revival_OnClick ShowReward result !! ");
        p->OnRevival();
    });
}

void UIPopup_Revival::OnRevival() {
    // The delayed step captures nothing and uses the static SetActive, so it does not depend on
    // this object still existing after the 0.1 seconds.
    GameManager::instance()->Delay(0.1f, [] {
        if (GamePlayManager::IsInstance()) GamePlayManager::instance()->DamageOff(false);
        Revive();
        SetActive(false);
    });
}

}  // namespace game
