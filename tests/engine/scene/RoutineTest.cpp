#include "engine/scene/Scene.h"
#include "engine/time/Routine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Host : Component {
    int steps = 0;
    bool finished = false;
    Routine Forever() {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
    Routine Wait(float t) {
        co_await WaitGameTime{t};
        finished = true;
    }
    Routine Child() {
        co_await NextFrame{};
        ++steps;
    }
    Routine Parent() {
        co_await Child();
        co_await Child();
        finished = true;
    }
};

// Frames until a WaitGameTime routine ends, at a frame time and a time scale.
int FramesUntilDone(float wait, float dt, float scale, int maxFrames = 10000) {
    Scene s;
    auto* h = s.CreateGameObject("h")->AddComponent<Host>();
    s.time().timeScale = scale;
    s.Tick(dt);
    h->StartCoroutine(h->Wait(wait));
    if (h->finished) return 0;
    for (int f = 1; f <= maxFrames; ++f) {
        s.Tick(dt);
        if (h->finished) return f;
    }
    return -1;
}

TEST(GameTimeWait, FollowsTheAccumulateAndCompareRule) {
    struct Case { float wait, dt, scale; int frames; };
    // Frame times are powers of two so the sums are exact.
    const Case cases[] = {
        {-1.f, 0.125f, 1.f, 0},     // negative: at once, inside the call
        {0.f, 0.125f, 1.f, 1},      // zero: the next frame, never inside the call
        {0.25f, 0.125f, 1.f, 3},    // sums 0.125 (in the call), 0.25 (still <=), 0.375, then it runs
        {1.f, 0.125f, 0.5f, 33},    // the scale counts twice: 0.03125 per frame, 4.125 s of real time
        {1.f, 0.125f, 0.f, -1},     // time scale 0: never
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramesUntilDone(c.wait, c.dt, c.scale, 200), c.frames) << "wait " << c.wait << " scale " << c.scale;
}

TEST(Routines, StopWithDeactivationDestroyAndHandle) {
    Scene s;
    auto* go = s.CreateGameObject("h");
    auto* h = go->AddComponent<Host>();
    auto handle = h->StartCoroutine(h->Forever());
    s.Tick(0.01f);
    EXPECT_EQ(h->steps, 2);
    EXPECT_TRUE(handle.IsRunning());
    go->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    go->SetActive(true);
    s.Tick(0.01f);
    EXPECT_EQ(h->steps, 2) << "a stopped routine does not come back with the object";

    auto again = h->StartCoroutine(h->Forever());
    h->StopCoroutine(again);
    s.Tick(0.01f);
    EXPECT_EQ(h->steps, 3);

    auto third = h->StartCoroutine(h->Forever());
    Destroy(go);
    s.Tick(0.01f);
    EXPECT_FALSE(third.IsRunning());
    EXPECT_EQ(s.routines().Count(), 0u);
}

TEST(Routines, InactiveObjectStartsNone) {
    Scene s;
    auto* go = s.CreateGameObject("h");
    auto* h = go->AddComponent<Host>();
    go->SetActive(false);
    auto r = h->StartCoroutine(h->Forever());
    EXPECT_FALSE(r.IsRunning());
    EXPECT_EQ(h->steps, 0);
}

TEST(Routines, AwaitingARoutineRunsItToItsEnd) {
    Scene s;
    auto* h = s.CreateGameObject("h")->AddComponent<Host>();
    h->StartCoroutine(h->Parent());
    EXPECT_EQ(h->steps, 0);
    s.Tick(0.01f);
    EXPECT_EQ(h->steps, 1);
    EXPECT_FALSE(h->finished);
    s.Tick(0.01f);
    EXPECT_EQ(h->steps, 2);
    EXPECT_TRUE(h->finished);
}

}  // namespace
