#pragma once
// Starts the game and offers the delayed-action service every subsystem uses.
#include "game/core/SceneSingleton.h"

#include <functional>

namespace game {

class GameManager : public SceneSingleton<GameManager> {
public:
    bool DebugMode = false;
    bool RvAdsOn = true;
    bool InterAdsOn = true;
    bool SkipAds = false;
    // Targets flash when hit (HitFlash) and kills shake the camera; the reduce-motion
    // setting switches both off (ReduceMotion).
    bool hitFlashOn = true;
    bool cameraShakeOn = true;
    int debugTouchCount_A = 0;
    int debugTouchCount_B = 0;
    int DebugTouchCount_A() const { return debugTouchCount_A; }
    void SetDebugTouchCount_A(int v) { debugTouchCount_A = v; }
    int DebugTouchCount_B() const { return debugTouchCount_B; }
    void SetDebugTouchCount_B(int v) { debugTouchCount_B = v; }

    static bool IsChina;
    static bool isSandBox;

    // Called once by the host when the application has started.
    static void OnGameStart();

    void Start() override;
    // The end of start-up; called by LoadingManager only.
    void InitLoadGame();

    // Runs `action` once after `time` seconds of game time (see DelayRoutine).
    engine::RoutineHandle Delay(float time, std::function<void()> action);
    // The same routine, not started.
    static engine::Routine delay(float time, std::function<void()> action);

    void OpenRating();
    // The debug buttons' "off": every debug panel hides (message DisableDebugUI), then debug
    // mode and the ad skip end.
    void DebugOff();
    // Debug mode on: every debug panel shows (message EnableDebugUI).
    void DebugOn();
    void Load(std::function<void()> action) override { action(); }

    // How many times InitLoadGame has run (it must run once per application run).
    int initLoadCount = 0;
};

}  // namespace game
