// The window's frame cap: frames start a period apart on average, late wake-ups are paid
// back, and a hitch does not turn into a burst of short frames.
#include "app/FrameCap.h"

#include <gtest/gtest.h>

namespace {

// Runs `frames` frames of `work` seconds each, sleeping what the cap asks (plus `oversleep`
// every time, as a real sleep wakes late); returns the seconds they took.
double Play(app::FrameCap& cap, int frames, double work, double oversleep = 0, double* start = nullptr) {
    double t = start ? *start : 100.0;
    const double t0 = t;
    for (int i = 0; i < frames; ++i) {
        t += work;
        double wait = cap.WaitFor(t);
        EXPECT_GE(wait, 0);
        if (wait > 0) t += wait + oversleep;
    }
    if (start) *start = t;
    return t - t0;
}

TEST(FrameCap, HoldsTheRateForQuickFramesEvenWhenSleepsWakeLate) {
    struct Case {
        const char* name;
        double work, oversleep;
    };
    for (const Case& c : {Case{"idle frames", 0.001, 0}, Case{"half the budget", 0.008, 0}, Case{"sleeps a ms late", 0.004, 0.001}}) {
        SCOPED_TRACE(c.name);
        app::FrameCap cap(60);
        const double took = Play(cap, 600, c.work, c.oversleep);
        // 600 frames at 60 a second: ten seconds, give or take one frame.
        EXPECT_NEAR(took, 10.0, 1.0 / 60);
    }
}

TEST(FrameCap, SlowFramesAreNotHeldBackAndAHitchStartsPacingAfresh) {
    app::FrameCap cap(60);
    double t = 0;
    // Frames over budget run back to back: the cap never adds to them.
    EXPECT_NEAR(Play(cap, 10, 0.030, 0, &t), 0.300, 1e-9);
    // After a long frame (half a second), quick frames are paced at the rate again rather
    // than rushed through to make up the lost time.
    Play(cap, 1, 0.5, 0, &t);
    const double before = t;
    Play(cap, 6, 0.001, 0, &t);
    EXPECT_GE(t - before, 5.0 / 60);
}

TEST(FrameCap, NoRateMeansNoWait) {
    app::FrameCap cap(0);
    EXPECT_EQ(cap.WaitFor(1.0), 0);
    EXPECT_EQ(cap.WaitFor(1.0), 0);
    cap.SetRate(30);
    EXPECT_EQ(cap.WaitFor(2.0), 0) << "the first frame paces the ones after it";
    EXPECT_NEAR(cap.WaitFor(2.01), 1.0 / 30 - 0.01, 1e-9);
}

}  // namespace
