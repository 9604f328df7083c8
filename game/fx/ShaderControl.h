#pragma once
// Drives the radar fog of the stage's shaders: the clear distance eases toward the range
// of the current radar level, so a radar upgrade widens the clear area smoothly. The fog
// is centred on this object (on the ground plane) and stays off until SetRadarLevel.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace game {

class ShaderControl : public engine::Component {
public:
    float lerpTime = 1;           // easing speed of the distance, per second
    float GradientDistance = 3;
    float GradientLength = 2;
    engine::Color GradientColor{0.55f, 0.62f, 0.72f, 1};
    engine::Color GradientFogColor{0.16f, 0.2f, 0.28f, 1};
    float nextGradientDistance = 0;
    // Debug override: ease toward testRadarDistance instead of the radar's range.
    bool testRadar = false;
    float testRadarDistance = 0;
    bool isInit = false;

    static void Reflect(engine::Fields<ShaderControl>& f);

    float CurrentGradientDistance() const { return GradientDistance; }
    // Takes the range of the saved radar level of the current stage as the new target;
    // a level without a row keeps the previous target.
    void SetRadarLevel();
    // One frame of easing; then the values go to the shaders.
    void Step(float dt);

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void PushToShaders() const;
};

}  // namespace game
