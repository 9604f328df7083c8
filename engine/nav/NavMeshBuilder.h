#pragma once
// Bakes a navigation mesh from a triangle soup: voxelise, keep the floor an agent fits on,
// shrink it by the agent radius, cut it into convex polygons. One mesh for the whole
// stage, or square tiles that are baked one after another and stitched at their edges.
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    bool fromCache = false;  // the same input was baked before: the mesh is a copy of that one
    int rebakedTiles = 0;    // a partial rebake: the tiles whose input had changed
};

// What each tile of a tiled mesh was baked from (fingerprints), so a later bake of changed
// geometry can tell which tiles it must redo.
struct NavTileKeys {
    uint64_t settings = 0;  // the settings and the grid the tiles lie on
    int width = 0, height = 0;
    std::vector<uint64_t> tiles;  // row by row
};

// A rebake of the tiles whose input changed, done a few tiles at a time so that no frame
// holds all of it; the mesh in use is touched only by Apply, once every tile is baked. It
// keeps its own copy of the geometry.
class NavRebake {
public:
    // Null when the tile grid itself changed (or the mesh is not tiled): a full bake is needed.
    static std::unique_ptr<NavRebake> Plan(const NavGeometry& geometry, const NavMeshSettings& settings, const NavTileKeys& keys);
    ~NavRebake();
    int tileCount() const;  // tiles to redo
    bool done() const;      // all of them baked
    // Bakes the next `count` tiles side by side. False (and why) when one fails.
    bool BakeSome(int count, std::string& error);
    // Swaps the baked tiles into `mesh` and updates `keys`; stats cover the whole rebake.
    bool Apply(dtNavMesh& mesh, NavTileKeys& keys, NavBakeStats& stats);

private:
    NavRebake();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class NavMeshBuilder {
public:
    // Null (with stats.error set) when nothing walkable was found or the bake failed.
    // A bake of input seen before (the same geometry and settings) copies that mesh. `keys`
    // (tiled meshes only) receives what each tile was baked from.
    static NavMeshPtr Bake(const NavGeometry& geometry, const NavMeshSettings& settings, NavBakeStats* stats = nullptr,
                           NavTileKeys* keys = nullptr);
    // Rebakes in `mesh` only the tiles whose input differs from `keys`, and updates them. The
    // result equals a full bake of `geometry`. False (mesh untouched unless stats.error is
    // set) when the tile grid itself changed: a full bake is needed.
    static bool Rebake(dtNavMesh& mesh, const NavGeometry& geometry, const NavMeshSettings& settings, NavTileKeys& keys,
                       NavBakeStats* stats = nullptr);
    // Forgets every mesh kept for reuse.
    static void ClearCache();
};

}  // namespace engine
