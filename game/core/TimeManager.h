#pragma once
// The game's own clocks, in real (unscaled) seconds. The play-time clock ages the pickups
// left on the ground, is saved every second and paces the interstitial checks; the
// wall-clock helpers count from 1 January 2019, local time.
#include "game/core/SceneSingleton.h"

#include <cstdint>
#include <functional>

namespace game {

class TimeManager : public SceneSingleton<TimeManager> {
public:
    float gameTime = 0;            // unscaled seconds since this clock object started
    float scaledGameTime = 0;      // scaled seconds since then
    bool isStartPlayTime = false;  // the play-time clock runs
    float gamePlayTime = 0;        // unscaled seconds since the play clock started in this run
    float playCheckTime = 0;       // seconds since the play time was last saved
    float playInterCheckTime = 0;  // seconds since the last interstitial check
    double pauseTime = 0;          // wall-clock second the application was paused at
    double pausedTime = 0;         // length of the last pause, in seconds

    // The interstitial check, every 2 s once 10 s of play have passed. The ads pacing
    // connects it (it decides whether an ad really shows); unset, the check is skipped.
    std::function<void()> onInterCheck;

    // Called by every stage when it starts; starting again changes nothing.
    void SetStartPlayTime();
    float GetGamePlayTime() const { return gamePlayTime; }
    float GetGameTime() const { return gameTime; }
    float GetScaledGameTime() const { return scaledGameTime; }
    double GetPausedTime() const { return pausedTime; }
    float PlayInterCheckTime() const { return playInterCheckTime; }
    // The quest popup zeroes it on close, so no check follows within 2 seconds.
    void SetPlayInterCheckTime(float seconds) { playInterCheckTime = seconds; }

    // Whole seconds from 2019-01-01 00:00 local time to now (local), truncated.
    static int64_t GetCurrentTime();
    // Whole days since that date.
    static int64_t GetCurrentDay();
    // Seconds until the next local midnight.
    static int64_t GetNextDayRemainTime();

    void Update() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace game
