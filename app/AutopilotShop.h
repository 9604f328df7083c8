#pragma once
// The autopilot's shopping: when the quest asks for a crew box (or the box-opening tutorial
// runs) it opens the shop from the play screen, picks the first box it can pay for, pays
// (keys before gems, the tutorial price in the tutorial) and takes the soldier, all by
// tapping the screens' buttons. With nothing it can pay for it closes the shop and leaves
// the shop alone until the quest changes.
#include "app/PointerPress.h"

namespace game {
class Stage;
}

namespace app {

class AutopilotShop {
public:
    // Once per frame; true while it is busy on a shop screen (the tank then stands still).
    bool Step(game::Stage& stage);
    int boxesOpened() const { return boxesOpened_; }

private:
    bool Wanted(game::Stage& stage) const;
    bool Tap(engine::GameObject* button);

    PointerPress press_;
    int givenUpQuest_ = -1;  // the quest (stage x 100 + id) for which nothing was affordable
    int boxesOpened_ = 0;
};

}  // namespace app
