#pragma once
// Sets a root canvas's scale from the window size: the game's screens are laid out for a
// portrait reference of 1080 x 1920 and scaled to fit, matching the width, the height or
// a blend of both (in log space, so halving one axis and doubling the other cancel out).
#include "engine/scene/Reflect.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;  // 0 = width, 1 = height
    float scaleFactor = 1;            // ConstantPixelSize

    static void Reflect(Fields<CanvasScaler>& f);
    float ComputeScale(Vec2 screen) const;
};

}  // namespace engine::ui

TANK_ENUM_NAMES(engine::ui::ScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1});
