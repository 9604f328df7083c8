#pragma once
// Device-level options the game sets and the host honours.
namespace engine {

class Application {
public:
    static constexpr int kNeverSleep = -1;
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int sleepTimeout();
    static void SetSleepTimeout(int t);
};

}  // namespace engine
