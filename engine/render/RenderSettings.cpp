/*
 * Gives typed access to the fog values kept in ShaderGlobals and works out the fog at a point on
 * the CPU. Apart from the allow switch no state is held here, so a value set directly in
 * ShaderGlobals under the same name counts as well.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/ShaderGlobals.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RenderSettings::SetFog(float distance, float length, const Color& color, const Color& fogColor) {
    ShaderGlobals::SetFloat(fog_names::kDistance, distance);
    ShaderGlobals::SetFloat(fog_names::kLength, length);
    ShaderGlobals::SetColor(fog_names::kColor, color);
    ShaderGlobals::SetColor(fog_names::kFogColor, fogColor);
}

void RenderSettings::SetFogCenter(const Vec3& c) { ShaderGlobals::SetVector(fog_names::kCenter, Vec4(c, 1)); }

// Removes only the distance, whose presence is the on switch; the other values stay set.
void RenderSettings::DisableFog() { ShaderGlobals::Clear(fog_names::kDistance); }

namespace {
// Kept apart from the fog values, so a later SetFog cannot turn the fog back on while it is
// disallowed.
bool gFogAllowed = true;
}

bool RenderSettings::FogEnabled() { return gFogAllowed && ShaderGlobals::Has(fog_names::kDistance); }

void RenderSettings::SetFogAllowed(bool allowed) { gFogAllowed = allowed; }

FogGradient RenderSettings::fog() {
    FogGradient f;
    f.enabled = FogEnabled();
    // The fields of f still hold their defaults here and serve as the fallback for values not set.
    f.center = Vec3(ShaderGlobals::GetVector(fog_names::kCenter, Vec4(f.center, 1)));
    f.distance = ShaderGlobals::GetFloat(fog_names::kDistance, f.distance);
    f.length = ShaderGlobals::GetFloat(fog_names::kLength, f.length);
    f.color = ShaderGlobals::GetColor(fog_names::kColor, f.color);
    f.fogColor = ShaderGlobals::GetColor(fog_names::kFogColor, f.fogColor);
    return f;
}

float RenderSettings::FogAmount(const Vec3& p) {
    if (!FogEnabled()) return 0;
    FogGradient f = fog();
    float d = std::hypot(p.x - f.center.x, p.z - f.center.z);
    // A band of zero width is a hard edge, not a division by zero.
    float len = std::max(f.length, 1e-4f);
    float t = std::clamp((d - f.distance) / len, 0.f, 1.f);
    // Smoothstep, flat at both ends so the band has no visible edge. With distance 3 and length 2,
    // a point 3.5 away gives t = 0.25 and a result of about 0.156.
    return t * t * (3 - 2 * t);
}

}  // namespace engine
