#pragma once
// Shader sources of the renderer. Each is the body after the version line, which the
// renderer prepends ("#version 330 core" on desktop, "#version 300 es" on phones), with
// the variant switches (#define SHADOWS 0/1, FOG 0/1) and, for the fragment shaders that
// fade into the fog, kFogGradient in front of the body.
namespace engine::shaders {

// The fog gradient's uniforms and functions (FogGradient, FogGradientAmount).
extern const char* const kFogGradient;
// Lit, flat-shaded colour: warm sun with soft shadows, cool ambient, the fog gradient.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// One colour per draw (lit on the CPU), with the fog; uses kLitVertex.
extern const char* const kFlatFragment;
// Depth only, for the sun's shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Camera-facing particle quads with a soft round edge.
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;

}  // namespace engine::shaders
