#pragma once
// Drives the radar fog of the stage's shaders: the clear distance eases toward the range
// of the current radar level.
#include "engine/scene/Component.h"

namespace game {

class ShaderControl : public engine::Component {
public:
    float GradientDistance = 3;
    float GradientLength = 2;
    float nextGradientDistance = 0;
    bool isInit = false;

    float CurrentGradientDistance() const { return GradientDistance; }
    void SetRadarLevel();
};

}  // namespace game
