/*
 * Turns a NavGeometry into a Detour navigation mesh, either in one piece or as a grid of tiles.
 * Bake first hashes the settings and triangles and looks for the result in a process-wide cache;
 * on a miss each tile goes through the Recast steps in BuildTile, which BuildTiles spreads over
 * threads. The per-tile hashes go back to the caller as NavTileKeys, and NavRebake compares them
 * with fresh ones to bake just the tiles that changed. Its order is Plan, then BakeSome until
 * done, then Apply, the one step that touches the live mesh.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <cmath>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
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

// Detour allocates the packed tile with its own allocator, so it has to go back through dtFree.
struct TileDataDel { void operator()(unsigned char* p) const { dtFree(p); } };

struct TileOut {
    std::unique_ptr<unsigned char, TileDataDel> data;  // until the mesh takes it over
    int size = 0;
    int polygons = 0;
};

// Triangle areas for the baker: obstacles take space without ever being floor; walkable
// triangles are floor where they are flat enough.
std::vector<unsigned char> TriangleAreas(const NavGeometry& g, float maxSlope) {
    std::vector<unsigned char> areas(g.areas.size(), RC_NULL_AREA);
    // A slope limit becomes a lower limit on the unit normal's y: 45 degrees gives about 0.707, so
    // flat ground (1) passes and a wall (0) does not. A triangle wound to face down has a negative
    // y and fails as well.
    const float minNormalY = std::cos(maxSlope * math::kDeg2Rad);
    for (size_t t = 0; t < g.areas.size(); ++t) {
        if (g.areas[t] != NavArea::Walkable) continue;
        auto v = [&](int k) {
            const size_t i = static_cast<size_t>(g.tris[t * 3 + static_cast<size_t>(k)]) * 3;
            return Vec3(g.verts[i], g.verts[i + 1], g.verts[i + 2]);
        };
        const Vec3 n = glm::cross(v(1) - v(0), v(2) - v(0));
        const float len = glm::length(n);
        // The length test keeps a triangle with no area from dividing by zero; it stays
        // unwalkable.
        if (len > 0 && n.y / len > minNormalY) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

// Converts world units to whole voxels, rounding to the strict side: height and radius go up,
// climb goes down. With cells 0.25 high and 0.25 wide, height 1.9 becomes 8, radius 0.6 becomes 3
// and climb 0.9 becomes 3. The region sizes are edge lengths in cells and get squared into areas,
// so 8 means 64 cells. Bounds, grid size and border are left at zero for the caller.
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
    // A spacing under 0.9 cells turns height sampling off; BuildTile reads the 0 as a request to
    // skip the detail mesh.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    return cfg;
}

// The triangles that touch a tile (with its border): all that its bake reads.
void TrianglesInTile(const NavGeometry& g, const std::vector<unsigned char>& areas, const rcConfig& cfg, std::vector<int>& tris,
                     std::vector<unsigned char>& triAreas) {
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
        // Compares bounding boxes in x and z only. It may keep a triangle that just misses the
        // tile, but never drops one that reaches it, and touching edges count as inside. Kept
        // triangles stay in input order, which TileKey depends on.
        if (mxx < cfg.bmin[0] || mnx > cfg.bmax[0] || mxz < cfg.bmin[2] || mnz > cfg.bmax[2]) continue;
        for (int k = 0; k < 3; ++k) tris.push_back(g.tris[static_cast<size_t>(t * 3 + k)]);
        triAreas.push_back(areas[static_cast<size_t>(t)]);
    }
}

// FNV-1a, for the fingerprints of what a tile is baked from.
struct Fingerprint {
    uint64_t h = 1469598103934665603ull;
    void Add(const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        // Hashes the raw bytes of the value, so pass the object or array itself; a pointer would
        // hash the address. A type with padding would add bytes that are not part of its value.
        static_assert(std::is_trivially_copyable_v<T>);
        Add(&v, sizeof v);
    }
};

// Everything one tile's bake depends on besides the settings and the grid: the corners
// and areas of its triangles, in order.
uint64_t TileKey(const NavGeometry& g, const std::vector<unsigned char>& areas, const rcConfig& cfg) {
    std::vector<int> tris;
    std::vector<unsigned char> triAreas;
    TrianglesInTile(g, areas, cfg, tris, triAreas);
    Fingerprint f;
    // Hashes coordinates, not vertex indices: geometry added or removed elsewhere shifts the
    // indices without changing this tile, and the key must stay the same then. A tile with no
    // triangles gives the starting value of the hash.
    for (int v : tris) f.Add(&g.verts[static_cast<size_t>(v) * 3], 3 * sizeof(float));
    if (!triAreas.empty()) f.Add(triAreas.data(), triAreas.size());
    return f.h;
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
    std::vector<int> tris;
    std::vector<unsigned char> triAreas;
    TrianglesInTile(g, areas, cfg, tris, triAreas);
    // Returning true with out.data still null is how a tile says it has no floor; the callers test
    // data, not just the result.
    if (triAreas.empty()) return true;
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), static_cast<int>(g.verts.size() / 3), tris.data(), triAreas.data(),
                              static_cast<int>(triAreas.size()), *hf, cfg.walkableClimb)) {
        error = "could not rasterise the geometry";
        return false;
    }
    // The order matters: the first filter can make spans walkable, while the next two only take
    // walkability away, at ledges and under low ceilings. Run last, the first could bring back
    // spans they had ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactDel> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        error = "could not build the compact voxel grid";
        return false;
    }
    // The compact grid holds its own copy of what it needs, so the voxels are freed early; several
    // workers may each be holding such a grid.
    hf.reset();
    // Pulls the floor back from walls and edges by the agent radius, so that a path can treat the
    // agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        error = "could not shrink the floor by the agent radius";
        return false;
    }
    bool regions = false;
    // Only the watershed split needs the distance field, so it is built just there. Layers takes
    // no merge size.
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
    // Floor can still vanish here, when erosion or the minimum region size removes all of it. That
    // counts as an empty tile, not an error.
    if (cset->nconts == 0) return true;
    std::unique_ptr<rcPolyMesh, PolyDel> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        error = "could not build the polygons";
        return false;
    }
    if (pmesh->npolys == 0) return true;
    // Without height sampling the polygons themselves are the surface: Detour triangulates
    // them. (The library's detail pass also crashes when asked for no samples.)
    std::unique_ptr<rcPolyMeshDetail, DetailDel> dmesh;
    if (cfg.detailSampleDist > 0) {
        dmesh.reset(rcAllocPolyMeshDetail());
        if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
            error = "could not build the height detail";
            return false;
        }
    }
    // Detour indices for vertices are 16 bits wide and dtCreateNavMeshData refuses this many;
    // checking first gives a message that says what to do.
    if (pmesh->nverts >= 0xffff) {
        error = "too many vertices for one mesh; bake in tiles (tileSize)";
        return false;
    }
    // Recast leaves the flags at 0, and a polygon without flags is passed over by Detour's query
    // filter.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    if (dmesh) {
        p.detailMeshes = dmesh->meshes;
        p.detailVerts = dmesh->verts;
        p.detailVertsCount = dmesh->nverts;
        p.detailTris = dmesh->tris;
        p.detailTriCount = dmesh->ntris;
    }
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tx;
    p.tileY = ty;
    // Taken from the polygon mesh, not from cfg: Recast has already cut the border off these
    // bounds, and the packed vertices are counted from them. The border only lets a tile see its
    // neighbours' geometry and must not be part of the tile.
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&p, &data, &out.size)) {
        error = "could not pack the mesh data";
        return false;
    }
    out.data.reset(data);
    out.polygons = pmesh->npolys;
    return true;
}

struct TileJob {
    int x = 0, y = 0;
    rcConfig cfg{};
    TileOut out;
};

// Tiles are independent until they are stitched, so a large stage bakes them on a few
// workers; the call still returns only when every tile is done. The first failure stops
// the others from taking new tiles and its reason is reported.
bool BuildTiles(const NavGeometry& g, const std::vector<unsigned char>& areas, const NavMeshSettings& s,
                std::vector<TileJob>& jobs, std::string& error) {
    const int count = static_cast<int>(jobs.size());
    // With bakeThreads at 0, up to four workers are used. hardware_concurrency may return 0 when
    // it does not know, which the clamp lifts to 1; the upper limit avoids more workers than
    // tiles. Ten tiles on an eight-core machine get 4 workers: 3 threads in the pool plus the
    // calling one.
    int workers = s.bakeThreads > 0 ? s.bakeThreads : std::min(4, static_cast<int>(std::thread::hardware_concurrency()));
    workers = std::clamp(workers, 1, std::max(1, count));
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    auto work = [&] {
        rcContext ctx(false);  // one per worker: it is not shared-safe
        std::string why;
        // The atomic counter hands each index to one worker, so each job is written by a single
        // thread and needs no lock. The geometry, areas and settings are shared but only read.
        for (int i = next++; i < count && !failed; i = next++) {
            TileJob& j = jobs[static_cast<size_t>(i)];
            if (!BuildTile(ctx, g, areas, s, j.cfg, j.x, j.y, j.out, why)) {
                std::lock_guard<std::mutex> lock(errorLock);
                // The exchange lets only the first failure write the reason. Workers in the middle
                // of a tile finish it before they see the flag.
                if (!failed.exchange(true)) error = why;
                return;
            }
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(workers - 1));
    try {
        for (int w = 1; w < workers; ++w) pool.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: the workers already started (and this one) do it all.
    }
    work();
    // The threads use this function's locals by reference, so all must have ended before it
    // returns.
    for (std::thread& t : pool) t.join();
    return !failed;
}

int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Rounds down, and gives 0 for 1 or less.
int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

// The tiles of a tiled bake: where they lie and how each is configured.
struct TileGrid {
    int tw = 0, th = 0;
    rcConfig cfg{};  // of tile (0, 0) without its position
    float bmin[3]{}, bmax[3]{};
    dtNavMeshParams params{};

    rcConfig TileConfig(int x, int y) const {
        rcConfig c = cfg;
        // Each tile overlaps its neighbours by the border on all four sides. With cs 0.25,
        // tileSize 64 and borderSize 5, a tile is 16 units wide and the border 1.25: tile x = 1
        // runs from 14.75 to 33.25 past the origin. That is 18.5 units or 74 cells, the width
        // MakeGrid sets (64 + 2 * 5).
        const float tcs = static_cast<float>(cfg.tileSize) * cfg.cs;
        const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
        c.bmin[0] = bmin[0] + static_cast<float>(x) * tcs - border;
        c.bmin[1] = bmin[1];
        c.bmin[2] = bmin[2] + static_cast<float>(y) * tcs - border;
        c.bmax[0] = bmin[0] + static_cast<float>(x + 1) * tcs + border;
        c.bmax[1] = bmax[1];
        c.bmax[2] = bmin[2] + static_cast<float>(y + 1) * tcs + border;
        return c;
    }
};

bool MakeGrid(const NavGeometry& g, const NavMeshSettings& s, TileGrid& grid, std::string& error) {
    grid.cfg = MakeConfig(s);
    float bmin[3] = {g.bmin.x, g.bmin.y, g.bmin.z};
    float bmax[3] = {g.bmax.x, g.bmax.y + s.agentHeight, g.bmax.z};  // headroom above flat ground
    rcVcopy(grid.bmin, bmin);
    rcVcopy(grid.bmax, bmax);
    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, grid.cfg.cs, &gw, &gh);
    const int ts = s.tileSize;
    // Rounds up so the last, partly filled tile is kept: 100 cells in tiles of 48 make 3.
    grid.tw = (gw + ts - 1) / ts;
    grid.th = (gh + ts - 1) / ts;
    // A Detour polygon reference shares its 32 bits between tile, polygon and a reuse counter;
    // here tile and polygon get 22 together. A 5 by 3 grid has 15 tiles, rounded up to 16, so 4
    // bits for tiles and 18 for polygons. At the cap of 14 bits there is room for 16384 tiles with
    // 256 polygons each.
    const int tileBits = std::min(Log2(NextPow2(grid.tw * grid.th)), 14);
    rcVcopy(grid.params.orig, bmin);
    grid.params.tileWidth = static_cast<float>(ts) * grid.cfg.cs;
    grid.params.tileHeight = static_cast<float>(ts) * grid.cfg.cs;
    grid.params.maxTiles = 1 << tileBits;
    grid.params.maxPolys = 1 << (22 - tileBits);
    if (grid.tw * grid.th > grid.params.maxTiles) {
        error = "too many tiles; use a larger tileSize";
        return false;
    }
    grid.cfg.tileSize = ts;
    grid.cfg.borderSize = grid.cfg.walkableRadius + 3;  // neighbours' geometry reaches in this far
    grid.cfg.width = ts + grid.cfg.borderSize * 2;
    grid.cfg.height = ts + grid.cfg.borderSize * 2;
    return true;
}

uint64_t SettingsKey(const NavMeshSettings& s, const TileGrid* grid) {
    Fingerprint f;
    // All fields count, so changing any setting gives a new key, both for the cache and for Plan.
    // A new field must stay a plain number without padding around it.
    f.Add(s);  // plain numbers only: the bytes are the values
    if (grid) {
        // Where the cells lie. The top of the bounds is left out: a tile's spans never reach
        // it (it lies an agent's height above everything), so a taller or lower obstacle
        // elsewhere leaves the other tiles as they are.
        f.Add(grid->bmin);
        f.Add(grid->bmax[0]);
        f.Add(grid->bmax[2]);
        f.Add(grid->tw);
        f.Add(grid->th);
    }
    return f.h;
}

uint64_t WholeKey(const NavTileKeys& keys) {
    Fingerprint f;
    // This part already holds the grid's width and height, so grids of different shape differ even
    // with the same list of tile hashes.
    f.Add(keys.settings);
    if (!keys.tiles.empty()) f.Add(keys.tiles.data(), keys.tiles.size() * sizeof(uint64_t));
    return f.h;
}

// Baked meshes by what they were baked from, so loading a stage again (or another whose
// floor is the same) skips the bake. Each keeps the tile blobs; a mesh made from them
// gets copies.
struct CachedMesh {
    uint64_t key = 0;
    bool tiled = false;
    dtNavMeshParams params{};
    struct Tile {
        std::vector<unsigned char> data;
        int polygons = 0;
    };
    std::vector<Tile> tiles;
};

class MeshCache {
public:
    static MeshCache& Get() {
        static MeshCache c;
        return c;
    }
    // Returns a copy, blobs included, so the caller can use it after the lock is gone while
    // another thread replaces or drops the entry.
    std::optional<CachedMesh> Find(uint64_t key) {
        std::lock_guard lock(mutex_);
        for (const CachedMesh& m : entries_)
            if (m.key == key) return m;
        return std::nullopt;
    }
    void Put(CachedMesh m) {
        std::lock_guard lock(mutex_);
        // Removing the old entry first keeps keys unique. New entries go to the front and the back
        // one is dropped, so a fifth key pushes out the one stored longest ago; Find does not
        // refresh an entry's place.
        std::erase_if(entries_, [&](const CachedMesh& e) { return e.key == m.key; });
        entries_.insert(entries_.begin(), std::move(m));
        if (entries_.size() > kKept) entries_.pop_back();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    static constexpr size_t kKept = 4;  // a few stages' meshes, a few hundred kilobytes
    std::mutex mutex_;
    std::vector<CachedMesh> entries_;
};

unsigned char* CopyBlob(const std::vector<unsigned char>& blob) {
    // The mesh is given DT_TILE_FREE_DATA and will free the blob with dtFree, so the memory must
    // come from dtAlloc. The mesh also writes its links into the blob, which is another reason not
    // to share the cached bytes.
    auto* p = static_cast<unsigned char*>(dtAlloc(static_cast<int>(blob.size()), DT_ALLOC_PERM));
    if (p) std::memcpy(p, blob.data(), blob.size());
    return p;
}

NavMeshPtr FromCache(const CachedMesh& c, NavBakeStats& stats) {
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || c.tiles.empty()) return nullptr;
    if (!c.tiled) {
        unsigned char* data = CopyBlob(c.tiles[0].data);
        if (!data || dtStatusFailed(mesh->init(data, static_cast<int>(c.tiles[0].data.size()), DT_TILE_FREE_DATA))) {
            // The mesh owns the blob only once the call succeeds; until then it is freed here.
            // dtFree accepts null, which covers a failed copy.
            dtFree(data);
            return nullptr;
        }
    } else {
        if (dtStatusFailed(mesh->init(&c.params))) return nullptr;
        for (const CachedMesh::Tile& t : c.tiles) {
            unsigned char* data = CopyBlob(t.data);
            if (!data || dtStatusFailed(mesh->addTile(data, static_cast<int>(t.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                return nullptr;
            }
        }
    }
    stats.tiles = static_cast<int>(c.tiles.size());
    for (const CachedMesh::Tile& t : c.tiles) stats.polygons += t.polygons;
    return mesh;
}

CachedMesh ToCache(const dtNavMesh& mesh, uint64_t key, bool tiled) {
    CachedMesh c;
    c.key = key;
    c.tiled = tiled;
    c.params = *mesh.getParams();
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        // Slots without a header are unused: the mesh has room for a power of two of tiles, and
        // empty tiles are never added.
        if (!t || !t->header || !t->data) continue;
        c.tiles.push_back({std::vector<unsigned char>(t->data, t->data + t->dataSize), t->header->polyCount});
    }
    return c;
}

}  // namespace

void NavMeshBuilder::ClearCache() { MeshCache::Get().Clear(); }

NavMeshPtr NavMeshBuilder::Bake(const NavGeometry& g, const NavMeshSettings& settings, NavBakeStats* statsOut,
                                NavTileKeys* keysOut) {
    const auto t0 = std::chrono::steady_clock::now();
    NavBakeStats stats;
    NavMeshPtr mesh;
    NavTileKeys keys;
    // Every way out goes through here. The keys are handed over only with a mesh, so a failed bake
    // leaves the caller with empty ones; an untiled bake also returns empty keys, which Plan turns
    // down. The mesh is moved out last, since the line above still tests it.
    auto finish = [&]() {
        stats.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (statsOut) *statsOut = stats;
        if (keysOut) *keysOut = mesh ? std::move(keys) : NavTileKeys{};
        return std::move(mesh);
    };
    // Written as a negated comparison so that NaN is refused too.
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

    const bool tiled = settings.tileSize > 0;
    if (!tiled) {
        rcConfig cfg = MakeConfig(settings);
        float bmin[3] = {g.bmin.x, g.bmin.y, g.bmin.z};
        float bmax[3] = {g.bmax.x, g.bmax.y + settings.agentHeight, g.bmax.z};  // headroom above flat ground
        rcVcopy(cfg.bmin, bmin);
        rcVcopy(cfg.bmax, bmax);
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
        Fingerprint whole;
        whole.Add(SettingsKey(settings, nullptr));
        whole.Add(TileKey(g, areas, cfg));
        // SettingsKey gets no grid here, so the bounds are added by hand, this time with the top.
        whole.Add(cfg.bmin);
        whole.Add(cfg.bmax);
        if (auto hit = MeshCache::Get().Find(whole.h)) {
            mesh = FromCache(*hit, stats);
            if (mesh) stats.fromCache = true;
            return finish();
        }
        TileOut tile;
        if (!BuildTile(ctx, g, areas, settings, cfg, 0, 0, tile, stats.error)) return finish();
        if (!tile.data) {
            stats.error = "nothing walkable";
            return finish();
        }
        mesh.reset(dtAllocNavMesh());
        if (!mesh || dtStatusFailed(mesh->init(tile.data.get(), tile.size, DT_TILE_FREE_DATA))) {
            mesh.reset();
            stats.error = "could not create the mesh";
            return finish();
        }
        // Released only after init succeeded: earlier, a failure would leak the blob; without it,
        // both owners would free it.
        tile.data.release();  // the mesh frees it now
        stats.polygons = tile.polygons;
        stats.tiles = 1;
        MeshCache::Get().Put(ToCache(*mesh, whole.h, false));
        return finish();
    }

    TileGrid grid;
    if (!MakeGrid(g, settings, grid, stats.error)) return finish();
    // The keys are worked out before anything is baked, so a cache hit costs only the hashing and
    // the copies. They also go back to the caller on a hit, which lets a mesh from the cache be
    // rebaked tile by tile.
    keys.settings = SettingsKey(settings, &grid);
    keys.width = grid.tw;
    keys.height = grid.th;
    keys.tiles.resize(static_cast<size_t>(grid.tw * grid.th));
    for (int y = 0; y < grid.th; ++y)
        for (int x = 0; x < grid.tw; ++x) keys.tiles[static_cast<size_t>(y * grid.tw + x)] = TileKey(g, areas, grid.TileConfig(x, y));
    const uint64_t whole = WholeKey(keys);
    if (auto hit = MeshCache::Get().Find(whole)) {
        mesh = FromCache(*hit, stats);
        if (mesh) stats.fromCache = true;
        return finish();
    }
    mesh.reset(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&grid.params))) {
        mesh.reset();
        stats.error = "could not create the tiled mesh";
        return finish();
    }
    std::vector<TileJob> jobs(static_cast<size_t>(grid.tw * grid.th));
    for (int y = 0; y < grid.th; ++y) {
        for (int x = 0; x < grid.tw; ++x) {
            TileJob& j = jobs[static_cast<size_t>(y * grid.tw + x)];
            j.x = x;
            j.y = y;
            j.cfg = grid.TileConfig(x, y);
        }
    }
    if (!BuildTiles(g, areas, settings, jobs, stats.error)) {
        mesh.reset();
        return finish();
    }
    // Added in a fixed order, so the mesh is the same however many workers baked it.
    for (TileJob& j : jobs) {
        if (!j.out.data) continue;
        if (dtStatusFailed(mesh->addTile(j.out.data.get(), j.out.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            mesh.reset();
            stats.error = "could not add a tile";
            return finish();
        }
        j.out.data.release();  // the mesh frees it now
        stats.polygons += j.out.polygons;
        ++stats.tiles;
    }
    if (stats.tiles == 0) {
        mesh.reset();
        stats.error = "nothing walkable";
    }
    if (mesh) MeshCache::Get().Put(ToCache(*mesh, whole, true));
    return finish();
}

// Owns copies of the geometry and settings, so the caller may change or drop its own between the
// rounds of BakeSome.
struct NavRebake::Impl {
    NavGeometry geometry;
    NavMeshSettings settings;
    std::vector<unsigned char> areas;
    std::vector<TileJob> jobs;
    size_t next = 0;  // jobs before this are baked
    NavTileKeys keys;  // as they will be once applied
    double milliseconds = 0;
};

NavRebake::NavRebake() : impl_(std::make_unique<Impl>()) {}
NavRebake::~NavRebake() = default;

std::unique_ptr<NavRebake> NavRebake::Plan(const NavGeometry& g, const NavMeshSettings& settings, const NavTileKeys& keys) {
    // Null means that no partial rebake is possible and a full Bake is needed. A plan without jobs
    // is something else: nothing changed, and done() is true at once.
    if (settings.tileSize <= 0 || keys.tiles.empty() || g.empty()) return nullptr;
    TileGrid grid;
    std::string error;
    if (!MakeGrid(g, settings, grid, error)) return nullptr;
    // Another grid (the stage grew, other settings) moves every tile: only a full bake will do.
    if (SettingsKey(settings, &grid) != keys.settings || grid.tw != keys.width || grid.th != keys.height) return nullptr;
    std::unique_ptr<NavRebake> plan(new NavRebake());
    Impl& I = *plan->impl_;
    I.geometry = g;
    I.settings = settings;
    I.areas = TriangleAreas(g, settings.agentMaxSlope);
    I.keys = keys;
    for (int y = 0; y < grid.th; ++y)
        for (int x = 0; x < grid.tw; ++x) {
            TileJob j;
            j.x = x;
            j.y = y;
            j.cfg = grid.TileConfig(x, y);
            // Refers into the plan's own copy of the keys. The caller's stay as they were until
            // Apply, so a plan can be dropped without a trace.
            uint64_t& k = I.keys.tiles[static_cast<size_t>(y * grid.tw + x)];
            const uint64_t fresh = TileKey(g, I.areas, j.cfg);
            if (fresh == k) continue;
            k = fresh;
            I.jobs.push_back(std::move(j));
        }
    return plan;
}

int NavRebake::tileCount() const { return static_cast<int>(impl_->jobs.size()); }
bool NavRebake::done() const { return impl_->next >= impl_->jobs.size(); }

bool NavRebake::BakeSome(int count, std::string& error) {
    Impl& I = *impl_;
    const auto t0 = std::chrono::steady_clock::now();
    // At least one tile per round, at most what is left: with 5 jobs, 4 of them baked, a count of
    // 3 gives 1. When nothing is left n is 0, and BuildTiles succeeds without doing anything.
    const size_t n = std::min(I.jobs.size() - I.next, static_cast<size_t>(std::max(count, 1)));
    // The tiles of this round side by side, on as many workers as there are tiles.
    std::vector<TileJob> round(std::make_move_iterator(I.jobs.begin() + static_cast<std::ptrdiff_t>(I.next)),
                               std::make_move_iterator(I.jobs.begin() + static_cast<std::ptrdiff_t>(I.next + n)));
    NavMeshSettings s = I.settings;
    s.bakeThreads = std::min(s.bakeThreads > 0 ? s.bakeThreads : 4, static_cast<int>(n));
    const bool ok = BuildTiles(I.geometry, I.areas, s, round, error);
    // The results go back to their old places because Apply walks the whole job list. The position
    // moves on even after a failure, so done() says nothing about success: go by the returned
    // value and call Apply only if every round gave true.
    std::move(round.begin(), round.end(), I.jobs.begin() + static_cast<std::ptrdiff_t>(I.next));
    I.next += n;
    I.milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return ok;
}

bool NavRebake::Apply(dtNavMesh& mesh, NavTileKeys& keys, NavBakeStats& stats) {
    Impl& I = *impl_;
    const auto t0 = std::chrono::steady_clock::now();
    stats = {};
    auto finish = [&](bool ok) {
        I.milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        stats.milliseconds = I.milliseconds;
        return ok;
    };
    if (!done()) {
        stats.error = "the rebake is not finished";
        return finish(false);
    }
    for (TileJob& j : I.jobs) {
        // The old tile has to go first, as addTile refuses a place that is taken. Detour links the
        // new tile to its neighbours, so those need no rebake. Polygon references into the removed
        // tile stop being valid.
        if (dtTileRef old = mesh.getTileRefAt(j.x, j.y, 0)) mesh.removeTile(old, nullptr, nullptr);
        if (!j.out.data) continue;  // no floor left there
        if (dtStatusFailed(mesh.addTile(j.out.data.get(), j.out.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            stats.error = "could not add a tile";
            return finish(false);
        }
        j.out.data.release();
    }
    // Handed over only once every tile is in place, so the keys describe the mesh they belong to.
    keys = I.keys;
    const dtNavMesh& result = mesh;  // the public, read-only tile access
    // Counts the whole mesh, not just the replaced tiles; those are reported apart in
    // rebakedTiles.
    for (int i = 0; i < result.getMaxTiles(); ++i)
        if (const dtMeshTile* t = result.getTile(i); t && t->header) {
            stats.polygons += t->header->polyCount;
            ++stats.tiles;
        }
    stats.rebakedTiles = tileCount();
    if (stats.tiles == 0) {
        stats.error = "nothing walkable";
        return finish(false);
    }
    // Stored under the same key a full Bake of this geometry would compute, so that bake finds it.
    MeshCache::Get().Put(ToCache(mesh, WholeKey(keys), true));
    return finish(true);
}

bool NavMeshBuilder::Rebake(dtNavMesh& mesh, const NavGeometry& g, const NavMeshSettings& settings, NavTileKeys& keys,
                            NavBakeStats* statsOut) {
    NavBakeStats stats;
    bool ok = false;
    if (auto plan = NavRebake::Plan(g, settings, keys)) {
        // Does all rounds in one call, and a failed bake skips Apply and leaves the mesh alone.
        // False with an empty error means there was no plan, so the caller should run a full Bake.
        ok = plan->BakeSome(plan->tileCount(), stats.error) && plan->Apply(mesh, keys, stats);
    }
    if (statsOut) *statsOut = stats;
    return ok;
}

}  // namespace engine
