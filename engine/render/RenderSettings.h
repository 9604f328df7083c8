#pragma once
// The fog gradient every lit world shader and the particle shader apply, read from the
// global shader values (ShaderGlobals) of these names:
//   _GradientDistance  float   clear radius around the centre, on the ground plane
//   _GradientLength    float   width of the fade band beyond it
//   _GradientColor     colour  tint of the band
//   _GradientFogColor  colour  everything beyond the band
//   _GradientCenter    vector  the centre (x, z used)
// The fog is on while "_GradientDistance" is set; until then the whole world shows.
// Meshes opt out one by one (MeshRenderer::fog).
#include "engine/scene/MathTypes.h"

namespace engine {

namespace fog_names {
inline constexpr const char* kDistance = "_GradientDistance";
inline constexpr const char* kLength = "_GradientLength";
inline constexpr const char* kColor = "_GradientColor";
inline constexpr const char* kFogColor = "_GradientFogColor";
inline constexpr const char* kCenter = "_GradientCenter";
}  // namespace fog_names

struct FogGradient {
    bool enabled = false;
    Vec3 center{0};
    float distance = 3;
    float length = 2;
    Color color{0.55f, 0.62f, 0.70f, 1};
    Color fogColor{0.20f, 0.24f, 0.32f, 1};
};

class RenderSettings {
public:
    // Typed shortcuts for the named values above.
    static void SetFog(float distance, float length, const Color& color, const Color& fogColor);
    static void SetFogCenter(const Vec3& center);
    static void DisableFog();
    // On while "_GradientDistance" is set and the fog is allowed.
    static bool FogEnabled();
    // The switch for measuring or reviewing the world without fog (--no-fog); on by default.
    static void SetFogAllowed(bool allowed);
    // The current values (defaults for the ones not set).
    static FogGradient fog();

    // How much of the fog colour a ground point shows: 0 inside the clear area, 1 beyond
    // the band. The shaders compute the same curve.
    static float FogAmount(const Vec3& worldPosition);
};

}  // namespace engine
