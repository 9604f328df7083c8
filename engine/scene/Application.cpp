/*
 * Stores the frame rate and sleep timeout process-wide, returned exactly as set; they start at -1
 * and 0.
 */
#include "engine/scene/Application.h"

namespace engine {
namespace {
int gFrameRate = -1;
int gSleep = 0;
}  // namespace
int Application::targetFrameRate() { return gFrameRate; }
void Application::SetTargetFrameRate(int fps) { gFrameRate = fps; }
int Application::sleepTimeout() { return gSleep; }
void Application::SetSleepTimeout(int t) { gSleep = t; }
}  // namespace engine
