#include "engine/render/GlShaders.h"

namespace engine::shaders {

// The fog gradient, shared by the lit, the flat and the particle shaders. Its inputs are
// global shader values (see RenderSettings.h); uFogOn is per draw, so a mesh can opt out.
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

// Per instance: the model matrix (locations 2-5), the colour and the emissive share.
const char* const kLitVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
layout(location = 7) in float iEmissive;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;  // about a shadow-map texel in metres
out vec3 vWorld;
out vec3 vNormal;
flat out vec4 vColor;
flat out float vEmissive;
#if SHADOWS
out vec4 vLightClip;
#endif
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The inverse transpose up to its scale (the cofactors), which the normalize drops;
    // a mirrored matrix has a negative determinant, which would turn the normal inward.
    mat3 m = mat3(iModel);
    mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vNormal = normalize(cof * aNormal) * sign(dot(m[0], cof[0]));
    vColor = iColor;
    vEmissive = iEmissive;
#if SHADOWS
    // Looking the shadow up a little off the surface keeps a lit face from shadowing
    // itself (the stripes of "shadow acne") without detaching shadows from their casters.
    vLightClip = uLightViewProj * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0);
#endif
    gl_Position = uViewProj * world;
}
)";

// Built once per combination of SHADOWS and FOG (0 or 1): a software rasteriser pays for
// every branch a fragment might take, so what a draw does not need is not compiled in.
const char* const kLitFragment = R"(
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
flat in float vEmissive;
uniform vec3 uLightDir;      // the way the light travels
uniform vec3 uLightColor;    // colour x intensity
uniform vec3 uAmbient;
#if SHADOWS
in vec4 vLightClip;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;

float ShadowLight() {
    vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // One tap of the hardware 2 x 2 comparison (the map is linear-filtered on a GPU, a
    // single comparison on a software driver): soft enough at the map's texel size, and a
    // ninth of the cost of a wider kernel.
    return texture(uShadowMap, p);
}
#endif
out vec4 fragColor;

void main() {
    vec3 n = normalize(vNormal);
    vec3 base = vColor.rgb;
    float direct = max(dot(n, -uLightDir), 0.0);
#if SHADOWS
    direct *= mix(1.0, ShadowLight(), uShadowStrength);
#endif
    // A touch of sky from above keeps the shaded sides from going flat.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    // The sun takes over from the sky as a face turns toward it instead of adding to it:
    // a face in full sun shows its own colour times the sun's, never washed out to white,
    // and one in shadow keeps the cool sky tint.
    vec3 lit = base * mix(ambient, uLightColor, direct);
    vec3 color = mix(lit, base, clamp(vEmissive, 0.0, 1.0));
#if FOG
    color = FogGradient(color, vWorld);
#endif
    fragColor = vec4(color, vColor.a);
}
)";

// One colour worked out on the CPU (the light a face turned to the sky gets), for thin
// things lying on the ground such as the range disc: it covers much of the screen, so
// per-pixel lighting and shadow lookups there cost a lot and show nothing.
const char* const kFlatFragment = R"(
in vec3 vWorld;
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    vec3 color = vColor.rgb;
#if FOG
    color = FogGradient(color, vWorld);
#endif
    fragColor = vec4(color, vColor.a);
}
)";

const char* const kShadowVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;  // per instance
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPosition, 1.0); }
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
