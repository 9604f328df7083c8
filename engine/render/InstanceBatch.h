#pragma once
// Groups a draw list into instanced draws. The stage is built from a handful of meshes
// repeated hundreds of times; on a software rasteriser each draw call costs far more than
// its few triangles, so every copy of a mesh that draws with the same shader variant goes
// to the GPU in one call, its model matrix and colour read per instance.
#include "engine/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace engine {

// What the vertex shaders read per instance (locations 2-5 the model matrix, 6 the
// colour, 7 the emissive share); plain floats so the layout is the buffer's.
struct InstanceData {
    float model[16];
    float color[4];
    float emissive;
};

// One instanced draw: `count` items of the batch's order from `first` on.
struct InstanceRun {
    const MeshData* mesh = nullptr;
    int variant = 0;
    bool mirrored = false;
    uint32_t first = 0, count = 0;
};

struct InstanceBatches {
    std::vector<InstanceRun> runs;
    std::vector<uint32_t> order;  // indices into the items, run after run
};

// `variants[i]` is the shader variant of items[i], or -1 to leave it out. With `keepOrder`
// (blended items, far to near) only neighbours that match are merged; without it items
// are gathered by variant, mesh and facing, which the depth test makes free.
void BatchInstances(const std::vector<DrawItem>& items, const std::vector<int>& variants, bool keepOrder,
                    InstanceBatches& out);

}  // namespace engine
