#pragma once
// Holds the window's frame rate to a target when the display does not: with the swap
// interval off (or not honoured, as under a virtual X server) the loop would otherwise
// spin as fast as it can and starve the rest of the machine.
//
// Frames are paced against a running deadline rather than "sleep what is left of this
// frame": a sleep that wakes late is paid back by the next one, so the average holds
// the target. After a frame far over budget (a load, a hitch) the deadline starts over
// from now instead of racing through a burst of short frames to catch up.
//
//   FrameCap cap(60);
//   ... frame work and swap ...
//   if (double w = cap.WaitFor(nowSeconds); w > 0) sleep(w);
namespace app {

class FrameCap {
public:
    explicit FrameCap(int fps = 60) { SetRate(fps); }
    // 0 or less: no cap (WaitFor always returns 0).
    void SetRate(int fps);
    int rate() const { return fps_; }
    // Seconds to wait, at time `now` (any steady clock, seconds), before the next frame
    // may start.
    double WaitFor(double now);

private:
    int fps_ = 0;
    double period_ = 0;
    double next_ = -1;  // when the next frame is due; < 0: not started
};

}  // namespace app
