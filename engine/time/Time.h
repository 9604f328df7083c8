#pragma once
// Frame and physics time of the running scene. Game code reads it through the static
// accessors; the scene that is ticking owns the values.
#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;          // scaled frame delta
    float unscaledDeltaTime = 0;  // real frame delta (clamped by maximumDeltaTime)
    float fixedDeltaTime = 0.02f; // physics step
    float timeScale = 1;
    float maximumDeltaTime = 1.f / 3.f;  // a long hitch never runs more physics steps than this
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;
    double fixedTime = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

namespace detail {
// The ticking scene's values (a fallback before any scene runs); see Time::Bind.
extern TimeState* gTimeCurrent;
}  // namespace detail

class Time {
public:
    // Inside FixedUpdate, deltaTime() is the fixed step, as physics code expects. Defined
    // here because nearly every Update asks for it: a call per component per frame shows.
    static float deltaTime() {
        const TimeState& s = *detail::gTimeCurrent;
        return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
    }
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static uint64_t frameCount();
    static double realtimeSinceStartup();

    static TimeState& State();  // of the current scene
    static void Bind(TimeState* state);
};

}  // namespace engine
