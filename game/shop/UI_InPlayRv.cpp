/*
 * Runs one timed video offer at a time. Show starts the intro, and Idle sets isStart once it has
 * played, which lets FixedUpdate count down and the button react. rvInfo holds the offer until it
 * times out or the video answers; then it is cleared and RvManager is asked for the next one.
 */
#include "game/shop/UI_InPlayRv.h"

#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/shop/ShopRewards.h"
#include "game/ui/ButtonWire.h"

namespace game {

namespace {
constexpr const char* kIntro = "UI_Reward_Btn_Intro_01";
constexpr const char* kIdle = "UI_Reward_Btn_Idle_01";
constexpr const char* kOutro = "UI_Reward_Btn_Outro_01";

void NextOffer() {
    if (RvManager* rv = RvManager::instance()) rv->NextInplayRv();
}
}  // namespace

void UI_InPlayRv::Reflect(engine::Fields<UI_InPlayRv>& f) {
    f("slider_ShowTime", &UI_InPlayRv::slider_ShowTime)("text_RewardCount", &UI_InPlayRv::text_RewardCount)(
        "image_RewardIcon", &UI_InPlayRv::image_RewardIcon)("animation", &UI_InPlayRv::animation)(
        "btn_Reward", &UI_InPlayRv::btn_Reward);
}

void UI_InPlayRv::Awake() { WireButton(this, btn_Reward.Get(), &UI_InPlayRv::RewardGet_OnClick); }

void UI_InPlayRv::Show(const InPlayRvInfo& info) {
    if (!animation) animation.Reset(gameObject()->GetComponent<engine::Animation>());
    checkTime = 0;
    isStart = false;
    if (engine::Animation* a = animation.Get()) a->Play(kIntro);
    StartCoroutine(Idle());
    // Idle waits at least 0.1 seconds before it sets isStart, so the offer is in place before the
    // countdown or a press can use it.
    rvInfo = info;
    if (engine::ui::Slider* s = slider_ShowTime.Get()) {
        // The range is set before the value, so the full bar is measured against this offer's time
        // and not the previous one's.
        s->minValue = 0;
        s->maxValue = static_cast<float>(info.showTime);
        s->SetValueWithoutNotify(static_cast<float>(info.showTime));
    }
    if (engine::ui::Image* icon = image_RewardIcon.Get()) icon->SetSprite(info.rewardIcon);
    if (engine::ui::Text* t = text_RewardCount.Get()) t->SetText(engine::ui::Text::Format("x{0}", info.rewardCount));
}

engine::Routine UI_InPlayRv::Idle() {
    engine::Animation* a = animation.Get();
    // Without an animation the length counts as 0 and the wait is just 0.1 seconds; a 0.5 second
    // intro makes it 0.6.
    const float intro = a ? a->Length(kIntro) : 0.f;
    co_await engine::WaitGameTime{intro + 0.1f};
    isStart = true;
    // Looked up again because the animation may have gone during the wait.
    if (engine::Animation* anim = animation.Get()) anim->Play(kIdle);
}

void UI_InPlayRv::FixedUpdate() {
    if (!rvInfo || !isStart) return;
    // The countdown follows the game speed: a fixed step of 0.02 at time scale 2 takes off 0.04
    // seconds, and at scale 0 the offer stands still.
    const float step = engine::Time::timeScale() * engine::Time::fixedDeltaTime();
    checkTime += step;
    if (engine::ui::Slider* s = slider_ShowTime.Get()) s->SetValueWithoutNotify(s->value() - step);
    if (checkTime <= static_cast<float>(rvInfo->showTime)) return;
    if (engine::ui::Slider* s = slider_ShowTime.Get()) s->SetValueWithoutNotify(0);
    // Cleared before NextOffer, so an offer shown during that call would not be wiped.
    rvInfo.reset();
    isStart = false;
    if (engine::Animation* a = animation.Get()) a->Play(kOutro);
    NextOffer();
}

void UI_InPlayRv::RewardGet_OnClick() {
    if (!rvInfo || !isStart) return;
    // Stops the countdown and blocks a second press while the video plays. rvInfo stays, because
    // OnRewardResult reads the reward from it.
    isStart = false;
    if (engine::Animation* a = animation.Get()) a->Play(kOutro);
    AdsManager::instance()->ShowReward(InPlayAdsType(rvInfo->rewardType), [self = engine::Ref<UI_InPlayRv>(this)](int result) {
        if (UI_InPlayRv* offer = self.Get()) offer->OnRewardResult(result);
    });
}

void UI_InPlayRv::OnRewardResult(int result) {
    if (!rvInfo) return;
    if (result != 1) {
        // A video that did not pay still ends this offer; without asking for the next one
        // the play screen would never offer another video this session.
        rvInfo.reset();
        NextOffer();
        return;
    }
    engine::Log::Info("InplayRv RewardGet_OnClick ShowReward result !! ");
    // Copied out before the reset. The delayed grant captures these two values and not the
    // component, so it pays even if the component is gone by then.
    const RewardType type = rvInfo->rewardType;
    const int count = rvInfo->rewardCount;
    rvInfo.reset();
    if (GameManager::IsInstance())
        GameManager::instance()->Delay(0.1f, [type, count] { GrantReward(type, count); });
    else
        GrantReward(type, count);
    NextOffer();
}

}  // namespace game
