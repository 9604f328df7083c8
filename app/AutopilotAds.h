#pragma once
// The autopilot's answer to a full-screen ad: it waits for the ad to run out and taps its
// close button, as a player who watches to the end would.
#include "app/PointerPress.h"

namespace app {

class AutopilotAds {
public:
    // Once per frame.
    void Step();

private:
    PointerPress press_;
};

}  // namespace app
