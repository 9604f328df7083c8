#pragma once
// The play screen's timed video offer: it slides in, waits `showTime` seconds with its
// time bar running down, and pays its reward for a watched video. Either way the offers
// manager is then told to line up the next offer.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "engine/time/Routine.h"
#include "game/services/RvManager.h"

#include <optional>

namespace engine {
class Animation;
}
namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class UI_InPlayRv : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> slider_ShowTime;
    engine::Ref<engine::ui::Text> text_RewardCount;
    engine::Ref<engine::ui::Image> image_RewardIcon;
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::GameObject> btn_Reward;
    std::optional<InPlayRvInfo> rvInfo;  // a copy: the offer list may be reloaded
    float checkTime = 0;
    bool isStart = false;

    static void Reflect(engine::Fields<UI_InPlayRv>& f);

    void Awake() override;
    void FixedUpdate() override;
    void Show(const InPlayRvInfo& info);
    void RewardGet_OnClick();
    // The answer of the video: only 1 pays.
    void OnRewardResult(int result);

private:
    engine::Routine Idle();
};

}  // namespace game
