#pragma once
// Global values every world shader reads.
//
// The radar fog: ground and scenery further than `distance` from the fog centre (on the
// ground plane) fade out over a band `length` wide. Across the band the surface colour
// turns toward `color` (the band's edge tint), and beyond it everything is `fogColor`.
// The game's fog controller pushes these every frame once the stage knows its radar
// range; before that the fog is off and the whole world shows.
#include "engine/scene/MathTypes.h"

namespace engine {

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
    static void SetFog(float distance, float length, const Color& color, const Color& fogColor);
    static void SetFogCenter(const Vec3& center);
    static void DisableFog();
    static const FogGradient& fog();

    // How much of the fog colour a ground point shows: 0 inside the clear area, 1 beyond
    // the band. The shaders compute the same curve.
    static float FogAmount(const Vec3& worldPosition);
};

}  // namespace engine
