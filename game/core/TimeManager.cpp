#include "game/core/TimeManager.h"

#include "engine/platform/WallClock.h"
#include "engine/time/Time.h"
#include "game/save/UserDataManager.h"

namespace game {
namespace {
constexpr int64_t kSecondsPerDay = 86'400;
// Seconds between a save of the play time.
constexpr float kSaveInterval = 1.f;
// Play seconds before the first interstitial check, and the spacing of the checks.
constexpr int kInterStartSeconds = 10;
constexpr float kInterInterval = 2.f;
}  // namespace

void TimeManager::SetStartPlayTime() { isStartPlayTime = true; }

int64_t TimeManager::GetCurrentTime() {
    static const int64_t reference = engine::WallClock::FromDateTime(2019, 1, 1);
    return (engine::WallClock::Now() - reference) / engine::WallClock::kTicksPerSecond;
}

int64_t TimeManager::GetCurrentDay() { return GetCurrentTime() / kSecondsPerDay; }

int64_t TimeManager::GetNextDayRemainTime() {
    int64_t now = GetCurrentTime();
    return (now / kSecondsPerDay + 1) * kSecondsPerDay - now;
}

void TimeManager::Update() {
    // Unscaled: the play clock keeps running while the game is paused with time scale 0.
    float du = engine::Time::unscaledDeltaTime();
    gameTime += du;
    if (isStartPlayTime) {
        gamePlayTime += du;
        playCheckTime += du;
        playInterCheckTime += du;
        if (playCheckTime > kSaveInterval) {
            playCheckTime = 0;
            if (UserDataManager* save = UserDataManager::instance())
                save->SaveGamePlayTime(static_cast<int>(gamePlayTime));
        }
        if (static_cast<int>(gamePlayTime) > kInterStartSeconds && playInterCheckTime > kInterInterval) {
            playInterCheckTime = 0;
            if (onInterCheck) onInterCheck();
        }
    }
    scaledGameTime += engine::Time::deltaTime();
}

void TimeManager::OnApplicationPause(bool paused) {
    double now = static_cast<double>(GetCurrentTime());
    if (paused) {
        pauseTime = now;
    } else {
        pausedTime = now - pauseTime;
    }
}

}  // namespace game
