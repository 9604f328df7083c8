/*
 * Turns a screen size into one UI scale, answering 1 when a size it needs is not positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void CanvasScaler::Reflect(Fields<CanvasScaler>& f) {
    f("uiScaleMode", &CanvasScaler::uiScaleMode);
    f("referenceResolution", &CanvasScaler::referenceResolution);
    f("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    f("scaleFactor", &CanvasScaler::scaleFactor);
}

float CanvasScaler::ComputeScale(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
    float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    // With m at 0.5, a 2160 x 1920 screen against 1080 x 1920 gives logs 1 and 0, so 2^0.5, about
    // 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace engine::ui
