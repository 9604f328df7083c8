#pragma once
// One rewarded-video offer of the shop (gold, gems or keys). After a video, won or not, the
// offer cools down for its interval; the end of the cooldown is saved on the wall clock, so
// it keeps running while the game is closed and the shop recomputes it when it opens.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "engine/time/Routine.h"
#include "game/services/RvManager.h"

#include <optional>

namespace engine::ui {
class Text;
}

namespace game {

class UIListItem_ShopRv : public engine::Component {
public:
    engine::Ref<engine::GameObject> btn_GetRv;      // the watch button
    engine::Ref<engine::GameObject> btn_GetRv_Dis;  // the cooling face with the countdown
    engine::Ref<engine::ui::Text> text_RemainRvTime;
    engine::Ref<engine::ui::Text> text_RewardCount;
    std::optional<ShopRvInfo> rewardInfo;  // a copy: the offer list may be reloaded
    int remainTime = 0;                    // whole seconds left of the cooldown

    static void Reflect(engine::Fields<UIListItem_ShopRv>& f);

    void Awake() override;
    void SetInfo(const ShopRvInfo& info);
    void SetData();
    void Init();
    void SetRemainTime(int time);
    void RewardGetAds_OnClick();
    // The answer of the video: 1 pays the reward; any answer starts the cooldown.
    void OnRewardResult(int result);
    void Refresh();

private:
    engine::Routine Countdown();
    engine::RoutineHandle countdown_;
};

}  // namespace game
