/*
 * Runs one video offer row, which shows either the watch button or a countdown. SetInfo stores the
 * offer and SetData picks the face from the saved end of the cooldown, starting Countdown when
 * time is left. A tap asks for the video; its answer goes to OnRewardResult, which pays, saves a
 * new end time and refreshes the shop, and that leads back through SetInfo to SetData.
 */
#include "game/shop/UIListItem_ShopRv.h"

#include "engine/platform/WallClock.h"
#include "engine/scene/Log.h"
#include "engine/ui/Text.h"
#include "game/save/UserDataManager.h"
#include "game/services/AdsManager.h"
#include "game/shop/ShopRewards.h"
#include "game/shop/UIPopup_Shop.h"
#include "game/ui/ButtonWire.h"

#include <cmath>

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

void UIListItem_ShopRv::Reflect(engine::Fields<UIListItem_ShopRv>& f) {
    f("btn_GetRv", &UIListItem_ShopRv::btn_GetRv)("btn_GetRv_Dis", &UIListItem_ShopRv::btn_GetRv_Dis)(
        "text_RemainRvTime", &UIListItem_ShopRv::text_RemainRvTime)("text_RewardCount", &UIListItem_ShopRv::text_RewardCount);
}

void UIListItem_ShopRv::Awake() { WireButton(this, btn_GetRv.Get(), &UIListItem_ShopRv::RewardGetAds_OnClick); }

void UIListItem_ShopRv::SetInfo(const ShopRvInfo& info) {
    rewardInfo = info;
    SetData();
}

void UIListItem_ShopRv::SetData() {
    Init();
    // SetData runs again on each shop refresh. Without this stop, two countdowns would both lower
    // remainTime and the timer would run at double speed.
    if (countdown_.IsRunning()) StopCoroutine(countdown_);
    remainTime = 0;
    const ShopRvData* saved = rewardInfo ? UserDataManager::instance()->GetShopRvData(rewardInfo->rewardType) : nullptr;
    if (saved && !engine::WallClock::IsPassed(saved->time)) {
        const double left = engine::WallClock::SecondsBetween(engine::WallClock::Now(), saved->time);
        // Fractions are dropped: 59.9 seconds left is shown as 59.
        remainTime = static_cast<int>(std::trunc(left));
        SetRemainTime(remainTime);
        Show(btn_GetRv_Dis, true);
        countdown_ = StartCoroutine(Countdown());
        return;
    }
    Show(btn_GetRv, true);
}

void UIListItem_ShopRv::Init() {
    Show(btn_GetRv, false);
    Show(btn_GetRv_Dis, false);
    if (rewardInfo)
        if (engine::ui::Text* t = text_RewardCount.Get()) t->SetText(engine::ui::Text::Format("{0}", rewardInfo->rewardCount));
}

void UIListItem_ShopRv::SetRemainTime(int time) {
    if (engine::ui::Text* t = text_RemainRvTime.Get()) t->SetText(RemainTimeText(time));
}

// Takes one off per second of waiting and does not read the wall clock again, so the figure is
// matched to the saved end only when SetData runs.
engine::Routine UIListItem_ShopRv::Countdown() {
    for (;;) {
        co_await engine::WaitGameTime{1.f};
        --remainTime;
        SetRemainTime(remainTime);
        if (remainTime <= 0) {
            // Init hides both faces, so the watch button has to be shown after it.
            Init();
            Show(btn_GetRv, true);
            if (rewardInfo) UserDataManager::instance()->RemoveShopRvData(rewardInfo->rewardType);
            co_return;
        }
    }
}

void UIListItem_ShopRv::RewardGetAds_OnClick() {
    // A cooling offer cannot be asked twice, even by a tap that reached the hidden face.
    if (!rewardInfo || remainTime > 0) return;
    // The row may be destroyed while the video plays; the Ref then yields null and the answer is
    // dropped.
    AdsManager::instance()->ShowReward(ShopAdsType(rewardInfo->rewardType), [self = engine::Ref<UIListItem_ShopRv>(this)](int result) {
        if (UIListItem_ShopRv* item = self.Get()) item->OnRewardResult(result);
    });
}

void UIListItem_ShopRv::OnRewardResult(int result) {
    if (!rewardInfo) return;
    if (result == 1) {
        engine::Log::Info("InplayRv RewardGet_OnClick ShowReward result !! ");
        GrantReward(rewardInfo->rewardType, rewardInfo->rewardCount);
    }
    // The end is stored as a point in time, not a duration: an interval of 600 saves now plus 600
    // seconds. It must be saved before Refresh, which reads it back to choose the face.
    const int64_t end = engine::WallClock::AddSeconds(engine::WallClock::Now(), rewardInfo->interval);
    UserDataManager::instance()->SetShopRvData(rewardInfo->rewardType, end);
    Refresh();
}

void UIListItem_ShopRv::Refresh() {
    // With the shop closed there is nothing to redraw; the saved end is read when the row is next
    // set up.
    if (UIPopup_Shop::GetActive()) UIPopup_Shop::GetInst()->Refresh();
}

}  // namespace game
