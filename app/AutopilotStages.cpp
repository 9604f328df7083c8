/*
 * Works as a small state machine, one Step per frame. The frame where stageClear turns true
 * records a Clear and sets clearedStage_, which stays non-zero while the screens are tapped
 * through, until a scan finds neither screen and stageClear is false again. A press under way is
 * stepped to its end before the next scan, so two presses never overlap.
 */
#include "app/AutopilotStages.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/stage/StageManager.h"

namespace app {

std::string AutopilotStages::MapButton(int cleared, int stageCount) {
    if (cleared >= stageCount) return "Btn_Loop";
    return "Stage_" + std::to_string(cleared + 1) + "/Btn_Start";
}

bool AutopilotStages::TapIn(engine::GameObject* root, const std::string& path) {
    return press_.BeginIfReachable(PointerPress::Shown(root, path));
}

bool AutopilotStages::Step(engine::Scene& scene, double seconds, float dt) {
    game::StageManager* sm = game::StageManager::IsInstance() ? game::StageManager::instance() : nullptr;
    if (!sm) return false;
    const bool clear = sm->stageClear;
    if (clear && !wasClear_) {
        clearedStage_ = sm->currentStageNo;
        clears_.push_back({clearedStage_, seconds, seconds - stageStart_});
        stageStart_ = seconds;
        engine::Log::Info("autopilot: stage {} cleared at {:.1f} s", clearedStage_, seconds);
    }
    wasClear_ = clear;
    if (press_.busy()) {
        press_.Step();
        return true;
    }
    if (clearedStage_ == 0) return false;
    scanTimer_ -= dt;
    if (scanTimer_ > 0) return true;
    scanTimer_ = scanInterval;
    engine::GameObject* map = scene.Find(kWorldMap);
    engine::GameObject* screen = map ? nullptr : scene.Find(kClearScreen);
    if (!map && !screen) {
        // Between the clear and its screen, or the next stage is in play.
        if (!clear) clearedStage_ = 0;
        settle_ = 0;
        return clear;
    }
    // A screen that has just come up may still be playing its opening: let it settle.
    settle_ += scanInterval;
    // settle_ grows by scan, not by frame: at 0.25 and 0.5 the second scan that sees a screen taps
    // it. A tap that does not begin leaves settle_ alone, so the next scan tries again.
    if (settle_ < tapGap) return true;
    if (map) {
        if (TapIn(map, MapButton(clearedStage_, sm->GetStageCount()))) settle_ = 0;
    } else if (TapIn(screen, "Btn_Next")) {
        settle_ = 0;
    }
    return true;
}

}  // namespace app
