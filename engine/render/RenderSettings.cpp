#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
FogGradient gFog;
}

void RenderSettings::SetFog(float distance, float length, const Color& color, const Color& fogColor) {
    gFog.enabled = true;
    gFog.distance = distance;
    gFog.length = length;
    gFog.color = color;
    gFog.fogColor = fogColor;
}
void RenderSettings::SetFogCenter(const Vec3& c) { gFog.center = c; }
void RenderSettings::DisableFog() { gFog.enabled = false; }
const FogGradient& RenderSettings::fog() { return gFog; }

float RenderSettings::FogAmount(const Vec3& p) {
    if (!gFog.enabled) return 0;
    float d = std::hypot(p.x - gFog.center.x, p.z - gFog.center.z);
    // A band of zero width is a hard edge, not a division by zero.
    float len = std::max(gFog.length, 1e-4f);
    float t = std::clamp((d - gFog.distance) / len, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

}  // namespace engine
