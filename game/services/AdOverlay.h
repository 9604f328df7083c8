#pragma once
// The full-screen ad of the local ad provider: a dark cover that takes every touch, an "AD"
// card, the seconds left, and a close button that appears once the ad may be closed. A
// rewarded video also offers an early close, which forfeits the reward.
//
// The overlay only shows what the provider tells it and remembers which button was tapped;
// the provider reads that once per frame and decides what the tap means.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace game {

class AdOverlay : public engine::Component {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Ads/AdOverlay";
    static constexpr const char* kObjectName = "AdOverlay";

    engine::Ref<engine::ui::Text> text_Countdown;
    engine::Ref<engine::GameObject> title;         // "AD"
    engine::Ref<engine::GameObject> titleReward;   // "REWARD VIDEO", in its place for a rewarded video
    engine::Ref<engine::GameObject> btn_AdClose;
    engine::Ref<engine::GameObject> btn_AdSkip;   // the rewarded video's early close
    engine::Ref<engine::GameObject> rewardNote;   // "watch to the end for your reward"

    static void Reflect(engine::Fields<AdOverlay>& f);
    void Awake() override;

    // Loads the template as a root object of its own (drawn over every other screen).
    // Null, with a log line, when the template cannot be used.
    static AdOverlay* Create(bool rewarded);

    void SetRewarded(bool rewarded);
    // Seconds still to watch; 0 or less shows the close button and hides the early close.
    void SetRemaining(float seconds);
    // A stuck ad: no countdown, no way out (the ads manager's watchdog ends it).
    void SetStuck();

    enum class Tap { None, Close, Skip };
    // The button tapped since the last call.
    Tap TakeTap();

    void Close_OnClick() { tap_ = Tap::Close; }
    void Skip_OnClick() { tap_ = Tap::Skip; }

private:
    bool rewarded_ = false;
    Tap tap_ = Tap::None;
};

}  // namespace game
