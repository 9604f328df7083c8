#include "engine/render/GlShaders.h"

namespace engine::shaders {

// A few ALU ops a fragment, no texture: distance on the ground plane, one smoothstep.
const char* const kFogGradient = R"(
precision highp float;
uniform float _GradientDistance;
uniform float _GradientLength;
uniform vec4 _GradientColor;
uniform vec4 _GradientFogColor;
uniform vec4 _GradientCenter;
uniform float uFogOn;

// 0 inside the clear circle, rising across the band to 1 beyond it.
float FogGradientAmount(vec3 world) {
    float d = length(world.xz - _GradientCenter.xz);
    return smoothstep(_GradientDistance, _GradientDistance + max(_GradientLength, 0.0001), d);
}

// The band starts in its tint and deepens to the fog colour; past it only fog shows.
vec3 FogGradient(vec3 color, vec3 world) {
    if (uFogOn < 0.5) return color;
    float t = FogGradientAmount(world);
    return mix(color, mix(_GradientColor.rgb, _GradientFogColor.rgb, t * t), t);
}
)";

const char* const kLitVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;  // about a shadow-map texel in metres
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLightClip;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    // Looking the shadow up a little off the surface keeps a lit face from shadowing
    // itself (the stripes of "shadow acne") without detaching shadows from their casters.
    vLightClip = uLightViewProj * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLightClip;
uniform vec4 uColor;
uniform float uEmissive;
uniform vec3 uLightDir;      // the way the light travels
uniform vec3 uLightColor;    // colour x intensity
uniform vec3 uAmbient;
uniform int uShadows;        // 1: sample the shadow map
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float ShadowLight() {
    vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // 3 x 3 taps of the hardware 2 x 2 comparison: soft edges without banding.
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel * 1.5, p.z));
    return lit / 9.0;
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 base = uColor.rgb;
    float direct = max(dot(n, -uLightDir), 0.0);
    if (uShadows == 1 && direct > 0.0) direct *= mix(1.0, ShadowLight(), uShadowStrength);
    // A touch of sky from above keeps the shaded sides from going flat.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    // The sun takes over from the sky as a face turns toward it instead of adding to it:
    // a face in full sun shows its own colour times the sun's, never washed out to white,
    // and one in shadow keeps the cool sky tint.
    vec3 lit = base * mix(ambient, uLightColor, direct);
    vec3 color = mix(lit, base, clamp(uEmissive, 0.0, 1.0));
    fragColor = vec4(FogGradient(color, vWorld), uColor.a);
}
)";

const char* const kShadowVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

const char* const kShadowFragment = R"(
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* const kBillboardVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vCorner;
out vec3 vWorld;
void main() {
    vColor = aColor;
    vCorner = aCorner;
    vWorld = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kBillboardFragment = R"(
precision mediump float;
in vec4 vColor;
in vec2 vCorner;
in vec3 vWorld;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    float r = length(vCorner) * 2.0;
    float a = vColor.a * (1.0 - smoothstep(0.6, 1.0, r));
    // Effects inside the fog fade with the ground under them.
    if (uFogOn > 0.5) a *= 1.0 - FogGradientAmount(vWorld);
    if (a <= 0.003) discard;
    fragColor = uAdditive == 1 ? vec4(vColor.rgb * a, 1.0) : vec4(vColor.rgb, a);
}
)";

}  // namespace engine::shaders
