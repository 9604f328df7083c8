#pragma once
// The autopilot's shopping: when the quest asks for a crew box (or the box-opening tutorial
// runs) it opens the shop from the play screen, picks the first box it can pay for, pays
// (keys before gems, the tutorial price in the tutorial) and takes the soldier, all by
// tapping the screens' buttons. With nothing it can pay for it closes the shop and leaves
// the shop alone until the quest changes.
#include "app/PointerPress.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {
class Stage;
}

namespace app {

class AutopilotShop {
public:
    // Once per frame; true while it is busy on a shop screen (the tank then stands still).
    bool Step(game::Stage& stage);

private:
    bool Wanted(game::Stage& stage) const;
    bool Tap(engine::GameObject* button);

    PointerPress press_;
    // The quest (stage x 100 + id) for which no box could be had: nothing affordable, or a
    // box that yielded nobody.
    int givenUp_ = -1;
    static constexpr int kSettleFrames = 30;
    engine::Ref<engine::Component> lastScreen_;  // the shop screen seen last frame
    int settle_ = 0;                             // frames it has been up
};

}  // namespace app
