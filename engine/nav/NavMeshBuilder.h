#pragma once
// Bakes a navigation mesh from a triangle soup: voxelise, keep the floor an agent fits on,
// shrink it by the agent radius, cut it into convex polygons. One mesh for the whole
// stage, or square tiles that are baked one after another and stitched at their edges.
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshSettings.h"

#include <memory>
#include <string>

class dtNavMesh;

namespace engine {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavBakeStats {
    int polygons = 0;
    int tiles = 0;
    double milliseconds = 0;
    std::string error;  // empty on success
};

class NavMeshBuilder {
public:
    // Null (with stats.error set) when nothing walkable was found or the bake failed.
    static NavMeshPtr Bake(const NavGeometry& geometry, const NavMeshSettings& settings, NavBakeStats* stats = nullptr);
};

}  // namespace engine
