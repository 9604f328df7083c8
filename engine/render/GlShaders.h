#pragma once
// Shader sources of the renderer. Each is the body after the version line, which the
// renderer prepends ("#version 330 core" on desktop, "#version 300 es" on phones).
namespace engine::shaders {

// The fog gradient, shared by the lit and the particle fragment shaders, which call
// FogGradient / FogGradientAmount: the renderer puts it right after the version line.
// Its inputs are global shader values (see RenderSettings.h); uFogOn is per draw, so a
// mesh can opt out.
extern const char* const kFogGradient;
// Lit, flat-shaded colour: warm sun with soft shadows, cool ambient, radar fog.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Depth only, for the sun's shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Camera-facing particle quads with a soft round edge.
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;

}  // namespace engine::shaders
