#pragma once
// The autopilot between stages: notes each stage's clear with its time, taps the
// stage-clear screen's next button and then, on the world map, the start button of the
// stage after the one cleared (after the last stage, the button that plays the stages
// again), all by pointer presses.
#include "app/PointerPress.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace app {

class AutopilotStages {
public:
    static constexpr const char* kClearScreen = "UI_StageClear";
    static constexpr const char* kWorldMap = "UIPopup_WorldMap";
    float scanInterval = 0.25f;  // the scene is searched for the screens this often
    float tapGap = 0.5f;         // a screen settles (its open clip) before it is tapped

    struct Clear {
        int stage;
        double seconds;   // simulated seconds since the autopilot started
        double duration;  // seconds since the stage before was cleared (or the start)
    };

    // One frame: true while the play between stages is the screens' (the tank stands still).
    bool Step(engine::Scene& scene, double seconds, float dt);
    const std::vector<Clear>& clears() const { return clears_; }

    // The world map's button to press after stage `cleared` of `stageCount`: the next
    // stage's start, or after the last one the loop.
    static std::string MapButton(int cleared, int stageCount);

private:
    bool TapIn(engine::GameObject* root, const std::string& path);

    PointerPress press_;
    std::vector<Clear> clears_;
    bool wasClear_ = false;
    int clearedStage_ = 0;  // the stage whose screens are being passed, 0 when none
    double stageStart_ = 0;
    float scanTimer_ = 0;
    float settle_ = 0;
};

}  // namespace app
