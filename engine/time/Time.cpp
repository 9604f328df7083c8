#include "engine/time/Time.h"

#include <chrono>

namespace engine {
namespace {
TimeState gFallback;
TimeState* gCurrent = &gFallback;
const auto gStart = std::chrono::steady_clock::now();
}  // namespace

void Time::Bind(TimeState* s) { gCurrent = s ? s : &gFallback; }
TimeState& Time::State() { return *gCurrent; }
float Time::deltaTime() { return gCurrent->inFixedStep ? gCurrent->fixedDeltaTime : gCurrent->deltaTime; }
float Time::unscaledDeltaTime() { return gCurrent->unscaledDeltaTime; }
float Time::fixedDeltaTime() { return gCurrent->fixedDeltaTime; }
float Time::timeScale() { return gCurrent->timeScale; }
void Time::SetTimeScale(float s) { gCurrent->timeScale = s < 0 ? 0 : s; }
float Time::time() { return static_cast<float>(gCurrent->inFixedStep ? gCurrent->fixedTime : gCurrent->time); }
float Time::unscaledTime() { return static_cast<float>(gCurrent->unscaledTime); }
uint64_t Time::frameCount() { return gCurrent->frameCount; }
double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - gStart).count();
}

}  // namespace engine
