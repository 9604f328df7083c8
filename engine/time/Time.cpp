/*
 * Answers the static time accessors from the bound TimeState, or from a fallback while none is
 * bound, so the pointer they read is not null.
 */
#include "engine/time/Time.h"

#include <chrono>

namespace engine {
namespace {
TimeState gFallback;
const auto gStart = std::chrono::steady_clock::now();
}  // namespace

TimeState* detail::gTimeCurrent = &gFallback;

void Time::Bind(TimeState* s) { detail::gTimeCurrent = s ? s : &gFallback; }
TimeState& Time::State() { return *detail::gTimeCurrent; }
float Time::unscaledDeltaTime() { return detail::gTimeCurrent->unscaledDeltaTime; }
float Time::fixedDeltaTime() { return detail::gTimeCurrent->fixedDeltaTime; }
float Time::timeScale() { return detail::gTimeCurrent->timeScale; }
// Negative scales become 0, so scaled time cannot run backwards.
void Time::SetTimeScale(float s) { detail::gTimeCurrent->timeScale = s < 0 ? 0 : s; }
// Follows the fixed clock inside a fixed step, to match deltaTime().
float Time::time() { return static_cast<float>(detail::gTimeCurrent->inFixedStep ? detail::gTimeCurrent->fixedTime : detail::gTimeCurrent->time); }
float Time::unscaledTime() { return static_cast<float>(detail::gTimeCurrent->unscaledTime); }
uint64_t Time::frameCount() { return detail::gTimeCurrent->frameCount; }
// Reads the steady clock directly, so pausing or binding another state does not affect it.
double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - gStart).count();
}

}  // namespace engine
