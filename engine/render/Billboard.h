#pragma once
// Camera-facing quads: how particles reach the screen. Particle systems hand the
// renderer plain lists of these each frame (see RenderWorld::AddBillboardProvider).
#include "engine/scene/MathTypes.h"

#include <vector>

namespace engine {

struct Billboard {
    Vec3 position{0};  // world centre of the quad
    float size = 1;    // world width and height
    Color color;       // RGBA; alpha 0 is invisible
};

struct BillboardBatch {
    std::vector<Billboard> items;
    bool additive = false;  // glow (fire, sparks) adds light; smoke blends by alpha
    int layer = 0;          // culled by the camera mask like meshes
};

}  // namespace engine
