#pragma once
// The autopilot's way back after the tank is destroyed: on the revival screen it first taps
// the video button to keep the oil and, when that brings nothing (no video, or a failed
// one), taps the give-up button.
#include "app/PointerPress.h"

namespace app {

class AutopilotRevival {
public:
    // Seconds the autopilot gives a video before it gives up the oil.
    static constexpr float kVideoWait = 1.5f;

    // Once per frame.
    void Step(float dt);

private:
    PointerPress press_;
    bool triedVideo_ = false;
    float wait_ = 0;
};

}  // namespace app
