#include "app/FrameCap.h"

namespace app {

void FrameCap::SetRate(int fps) {
    fps_ = fps > 0 ? fps : 0;
    period_ = fps_ > 0 ? 1.0 / fps_ : 0;
    next_ = -1;
}

double FrameCap::WaitFor(double now) {
    if (fps_ <= 0) return 0;
    if (next_ < 0) {
        // The first frame's start is unknown: pace from its end.
        next_ = now;
        return 0;
    }
    next_ += period_;
    // More than a couple of frames behind: that time is lost, start pacing afresh.
    if (next_ < now - 2 * period_) next_ = now;
    return next_ > now ? next_ - now : 0;
}

}  // namespace app
