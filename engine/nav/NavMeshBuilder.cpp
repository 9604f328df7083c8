#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace engine {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

constexpr unsigned short kWalkableFlag = 1;  // every walkable polygon; the query filter wants a flag

// Owners for the Recast intermediates, so every early return frees them.
struct HeightfieldDel { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDel { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourDel { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyDel { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDel { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

struct TileOut {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

// Triangle areas for the baker: obstacles take space without ever being floor; walkable
// triangles are floor where they are flat enough.
std::vector<unsigned char> TriangleAreas(const NavGeometry& g, float maxSlope) {
    std::vector<unsigned char> areas(g.areas.size(), RC_NULL_AREA);
    const float minNormalY = std::cos(maxSlope * math::kDeg2Rad);
    for (size_t t = 0; t < g.areas.size(); ++t) {
        if (g.areas[t] != NavArea::Walkable) continue;
        auto v = [&](int k) {
            const size_t i = static_cast<size_t>(g.tris[t * 3 + static_cast<size_t>(k)]) * 3;
            return Vec3(g.verts[i], g.verts[i + 1], g.verts[i + 2]);
        };
        const Vec3 n = glm::cross(v(1) - v(0), v(2) - v(0));
        const float len = glm::length(n);
        if (len > 0 && n.y / len > minNormalY) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

rcConfig MakeConfig(const NavMeshSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    return cfg;
}

// Bakes the part of the geometry inside cfg's bounds. An area with no floor is not an
// error: the tile is simply left out.
bool BuildTile(rcContext& ctx, const NavGeometry& g, const std::vector<unsigned char>& areas, const NavMeshSettings& s,
               rcConfig cfg, int tx, int ty, TileOut& out, std::string& error) {
    std::unique_ptr<rcHeightfield, HeightfieldDel> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "could not allocate the voxel grid";
        return false;
    }
    // Only the triangles that touch this tile (with its border).
    std::vector<int> tris;
    std::vector<unsigned char> triAreas;
    const int nt = g.triangleCount();
    tris.reserve(g.tris.size());
    for (int t = 0; t < nt; ++t) {
        float mnx = 1e30f, mnz = 1e30f, mxx = -1e30f, mxz = -1e30f;
        for (int k = 0; k < 3; ++k) {
            const size_t i = static_cast<size_t>(g.tris[static_cast<size_t>(t * 3 + k)]) * 3;
            mnx = std::min(mnx, g.verts[i]);
            mxx = std::max(mxx, g.verts[i]);
            mnz = std::min(mnz, g.verts[i + 2]);
            mxz = std::max(mxz, g.verts[i + 2]);
        }
        if (mxx < cfg.bmin[0] || mnx > cfg.bmax[0] || mxz < cfg.bmin[2] || mnz > cfg.bmax[2]) continue;
        for (int k = 0; k < 3; ++k) tris.push_back(g.tris[static_cast<size_t>(t * 3 + k)]);
        triAreas.push_back(areas[static_cast<size_t>(t)]);
    }
    if (triAreas.empty()) return true;
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), static_cast<int>(g.verts.size() / 3), tris.data(), triAreas.data(),
                              static_cast<int>(triAreas.size()), *hf, cfg.walkableClimb)) {
        error = "could not rasterise the geometry";
        return false;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactDel> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        error = "could not build the compact voxel grid";
        return false;
    }
    hf.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        error = "could not shrink the floor by the agent radius";
        return false;
    }
    bool regions = false;
    switch (s.partition) {
        case NavPartition::Monotone:
            regions = rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
            break;
        case NavPartition::Layers:
            regions = rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea);
            break;
        case NavPartition::Watershed:
        default:
            regions = rcBuildDistanceField(&ctx, *chf) &&
                      rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
            break;
    }
    if (!regions) {
        error = "could not split the floor into regions";
        return false;
    }
    std::unique_ptr<rcContourSet, ContourDel> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        error = "could not trace the region outlines";
        return false;
    }
    if (cset->nconts == 0) return true;
    std::unique_ptr<rcPolyMesh, PolyDel> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        error = "could not build the polygons";
        return false;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDel> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "could not build the height detail";
        return false;
    }
    if (pmesh->npolys == 0) return true;
    if (pmesh->nverts >= 0xffff) {
        error = "too many vertices for one mesh; bake in tiles (tileSize)";
        return false;
    }
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tx;
    p.tileY = ty;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) {
        error = "could not pack the mesh data";
        return false;
    }
    out.polygons = pmesh->npolys;
    return true;
}

int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}
int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

}  // namespace

NavMeshPtr NavMeshBuilder::Bake(const NavGeometry& g, const NavMeshSettings& settings, NavBakeStats* statsOut) {
    const auto t0 = std::chrono::steady_clock::now();
    NavBakeStats stats;
    NavMeshPtr mesh;
    auto finish = [&]() {
        stats.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (statsOut) *statsOut = stats;
        return std::move(mesh);
    };
    if (!(settings.cellSize > 0) || !(settings.cellHeight > 0) || !(settings.agentHeight > 0) || settings.agentRadius < 0) {
        stats.error = "cell size, cell height and agent height must be above 0";
        return finish();
    }
    if (g.empty()) {
        stats.error = "no geometry to bake";
        return finish();
    }
    const std::vector<unsigned char> areas = TriangleAreas(g, settings.agentMaxSlope);
    rcContext ctx(false);
    rcConfig base = MakeConfig(settings);
    float bmin[3] = {g.bmin.x, g.bmin.y, g.bmin.z};
    float bmax[3] = {g.bmax.x, g.bmax.y + settings.agentHeight, g.bmax.z};  // headroom above flat ground

    const bool tiled = settings.tileSize > 0;
    if (!tiled) {
        rcConfig cfg = base;
        rcVcopy(cfg.bmin, bmin);
        rcVcopy(cfg.bmax, bmax);
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
        TileOut tile;
        if (!BuildTile(ctx, g, areas, settings, cfg, 0, 0, tile, stats.error)) return finish();
        if (!tile.data) {
            stats.error = "nothing walkable";
            return finish();
        }
        mesh.reset(dtAllocNavMesh());
        if (!mesh || dtStatusFailed(mesh->init(tile.data, tile.size, DT_TILE_FREE_DATA))) {
            dtFree(tile.data);
            mesh.reset();
            stats.error = "could not create the mesh";
            return finish();
        }
        stats.polygons = tile.polygons;
        stats.tiles = 1;
        return finish();
    }

    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, base.cs, &gw, &gh);
    const int ts = settings.tileSize;
    const int tw = (gw + ts - 1) / ts, th = (gh + ts - 1) / ts;
    const int tileBits = std::min(Log2(NextPow2(tw * th)), 14);
    dtNavMeshParams params{};
    rcVcopy(params.orig, bmin);
    params.tileWidth = static_cast<float>(ts) * base.cs;
    params.tileHeight = static_cast<float>(ts) * base.cs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    if (tw * th > params.maxTiles) {
        stats.error = "too many tiles; use a larger tileSize";
        return finish();
    }
    mesh.reset(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        mesh.reset();
        stats.error = "could not create the tiled mesh";
        return finish();
    }
    rcConfig cfg = base;
    cfg.tileSize = ts;
    cfg.borderSize = cfg.walkableRadius + 3;  // neighbours' geometry reaches in this far
    cfg.width = ts + cfg.borderSize * 2;
    cfg.height = ts + cfg.borderSize * 2;
    const float tcs = static_cast<float>(ts) * cfg.cs;
    for (int y = 0; y < th; ++y) {
        for (int x = 0; x < tw; ++x) {
            cfg.bmin[0] = bmin[0] + static_cast<float>(x) * tcs - static_cast<float>(cfg.borderSize) * cfg.cs;
            cfg.bmin[1] = bmin[1];
            cfg.bmin[2] = bmin[2] + static_cast<float>(y) * tcs - static_cast<float>(cfg.borderSize) * cfg.cs;
            cfg.bmax[0] = bmin[0] + static_cast<float>(x + 1) * tcs + static_cast<float>(cfg.borderSize) * cfg.cs;
            cfg.bmax[1] = bmax[1];
            cfg.bmax[2] = bmin[2] + static_cast<float>(y + 1) * tcs + static_cast<float>(cfg.borderSize) * cfg.cs;
            TileOut tile;
            if (!BuildTile(ctx, g, areas, settings, cfg, x, y, tile, stats.error)) {
                mesh.reset();
                return finish();
            }
            if (!tile.data) continue;
            if (dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(tile.data);
                mesh.reset();
                stats.error = "could not add a tile";
                return finish();
            }
            stats.polygons += tile.polygons;
            ++stats.tiles;
        }
    }
    if (stats.tiles == 0) {
        mesh.reset();
        stats.error = "nothing walkable";
    }
    return finish();
}

}  // namespace engine
