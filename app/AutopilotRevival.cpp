/*
 * Works the revival screen one pointer press at a time, finishing a running press before it looks
 * at the popup, and starts afresh once that closes.
 */
#include "app/AutopilotRevival.h"

#include "engine/scene/GameObject.h"
#include "game/ui/UIPopup_Revival.h"

namespace app {

void AutopilotRevival::Step(float dt) {
    if (press_.busy()) {
        press_.Step();
        return;
    }
    game::UIPopup_Revival* popup = game::UIPopup_Revival::GetActive() ? game::UIPopup_Revival::GetInst() : nullptr;
    if (!popup) {
        triedVideo_ = false;
        wait_ = 0;
        return;
    }
    if (!triedVideo_) {
        if (press_.BeginIfReachable(popup->btn_Revival.Get())) triedVideo_ = true;
        return;
    }
    // Busy frames return above, so the video press itself takes nothing from the wait.
    wait_ += dt;
    if (wait_ >= kVideoWait) press_.BeginIfReachable(popup->btn_Close.Get());
}

}  // namespace app
