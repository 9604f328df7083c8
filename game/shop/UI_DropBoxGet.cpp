/*
 * Opens a drop box in return for a watched video. SetActive hands over the box, the video's answer
 * arrives in OnRewardResult, and GetBox then opens the box and closes the popup. Popup and box are
 * held through Refs because either may be gone by the time the video ends.
 */
#include "game/shop/UI_DropBoxGet.h"

#include "engine/scene/Log.h"
#include "game/core/GameManager.h"
#include "game/play/GamePlayManager.h"
#include "game/services/AdsManager.h"
#include "game/stage/Item_DropBox.h"
#include "game/ui/ButtonWire.h"

namespace game {

void UI_DropBoxGet::Reflect(engine::Fields<UI_DropBoxGet>& f) {
    f("btn_AdsGet", &UI_DropBoxGet::btn_AdsGet)("btn_Close", &UI_DropBoxGet::btn_Close);
}

void UI_DropBoxGet::SetActive(bool bActive, Item_DropBox* box) {
    if (!bActive) {
        Close();
        return;
    }
    if (UI_DropBoxGet* p = Inst()) p->item_DropBox.Reset(box);
}

void UI_DropBoxGet::Awake() {
    WireButton(this, btn_AdsGet.Get(), &UI_DropBoxGet::AdsGet_OnClick);
    WireButton(this, btn_Close.Get(), &UI_DropBoxGet::Close_OnClick);
}

void UI_DropBoxGet::AdsGet_OnClick() {
    if (!item_DropBox) {
        engine::Log::Info("AdsGet_OnClick item_DropBox null !! ");
        return;
    }
    AdsManager::instance()->ShowReward(AdsType::RV_DropBox, [self = engine::Ref<UI_DropBoxGet>(this)](int result) {
        if (UI_DropBoxGet* s = self.Get()) s->OnRewardResult(result);
    });
}

void UI_DropBoxGet::OnRewardResult(int result) {
    // Any other answer leaves the popup and its box in place, so the video can be asked for again.
    if (result != 1) return;
    engine::Log::Info("AdsGet_OnClick ShowReward result !! ");
    GetBox();
}

void UI_DropBoxGet::GetBox() {
    // Captures the box and not the popup, so the box still opens if the popup closes during the
    // 0.1 second delay.
    auto open = [box = item_DropBox] {
        if (Item_DropBox* b = box.Get()) b->GetDropBox();
        if (GamePlayManager::IsInstance()) GamePlayManager::instance()->DamageOff(false);
        UI_DropBoxGet::SetActive(false);
    };
    if (GameManager::IsInstance())
        GameManager::instance()->Delay(0.1f, open);
    else
        open();
}

void UI_DropBoxGet::Close_OnClick() { SetActive(false); }

}  // namespace game
