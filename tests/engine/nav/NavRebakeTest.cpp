// Rebaking only the tiles whose input changed, and reusing meshes baked before.
#include "NavTestStage.h"

#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>

#include <cstring>

using namespace engine;
using namespace navtest;

namespace {

// Two meshes have the same floor when every tile holds the same polygons over the same
// corners (the links between tiles are made at run time and are not compared).
void ExpectSameTiles(const dtNavMesh& a, const dtNavMesh& b, int tilesWide, int tilesHigh) {
    for (int y = 0; y < tilesHigh; ++y)
        for (int x = 0; x < tilesWide; ++x) {
            SCOPED_TRACE(testing::Message() << "tile " << x << "," << y);
            const dtMeshTile* ta = a.getTileAt(x, y, 0);
            const dtMeshTile* tb = b.getTileAt(x, y, 0);
            ASSERT_EQ(ta != nullptr, tb != nullptr);
            if (!ta) continue;
            const dtMeshHeader& ha = *ta->header;
            const dtMeshHeader& hb = *tb->header;
            ASSERT_EQ(ha.polyCount, hb.polyCount);
            ASSERT_EQ(ha.vertCount, hb.vertCount);
            EXPECT_EQ(std::memcmp(ta->verts, tb->verts, sizeof(float) * 3 * size_t(ha.vertCount)), 0);
            for (int i = 0; i < ha.polyCount; ++i) {
                EXPECT_EQ(ta->polys[i].vertCount, tb->polys[i].vertCount);
                EXPECT_EQ(std::memcmp(ta->polys[i].verts, tb->polys[i].verts, sizeof ta->polys[i].verts), 0);
                EXPECT_EQ(ta->polys[i].getArea(), tb->polys[i].getArea());
            }
        }
}

}  // namespace

TEST_F(NavStage, RebakingChangedTilesEqualsAFullBakeAndReusesSameInput) {
    NavMeshBuilder::ClearCache();
    NavMeshSettings s;
    s.tileSize = 32;
    AddWall({-8, 1.5f, 0}, {1, 3, 30});  // stays
    NavGeometry before = geometry;
    before.AddBox(Mat4(1), {8, 1.5f, 6}, {10, 3, 1}, NavArea::Obstacle);   // lowered later
    before.AddBox(Mat4(1), {12, 1.5f, -12}, {1, 3, 8}, NavArea::Obstacle);  // lowered later
    NavGeometry after = geometry;
    after.AddBox(Mat4(1), {4, 1, -4}, {2, 2, 2}, NavArea::Obstacle);  // the new area's scenery

    NavTileKeys keys;
    NavBakeStats first;
    NavMeshPtr mesh = NavMeshBuilder::Bake(before, s, &first, &keys);
    ASSERT_TRUE(mesh) << first.error;
    ASSERT_GT(keys.width * keys.height, 4);
    EXPECT_FALSE(first.fromCache);

    NavBakeStats partial;
    ASSERT_TRUE(NavMeshBuilder::Rebake(*mesh, after, s, keys, &partial)) << partial.error;
    EXPECT_GT(partial.rebakedTiles, 0);
    EXPECT_LT(partial.rebakedTiles, keys.width * keys.height) << "untouched tiles are kept";

    NavMeshBuilder::ClearCache();  // a real bake to compare with
    NavBakeStats full;
    NavMeshPtr reference = NavMeshBuilder::Bake(after, s, &full);
    ASSERT_TRUE(reference) << full.error;
    EXPECT_FALSE(full.fromCache);
    EXPECT_EQ(partial.polygons, full.polygons);
    EXPECT_EQ(partial.tiles, full.tiles);
    ExpectSameTiles(*mesh, *reference, keys.width, keys.height);

    // Nothing changed since: nothing to redo. The same input again: the kept mesh.
    ASSERT_TRUE(NavMeshBuilder::Rebake(*mesh, after, s, keys, &partial));
    EXPECT_EQ(partial.rebakedTiles, 0);
    NavBakeStats again;
    NavMeshPtr copy = NavMeshBuilder::Bake(after, s, &again);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(again.fromCache);
    ExpectSameTiles(*copy, *reference, keys.width, keys.height);

    // Another grid (a larger stage) cannot be mended tile by tile.
    NavGeometry larger = after;
    larger.AddBox(Mat4(1), {0, -0.5f, 30}, {40, 1, 20}, NavArea::Walkable);
    EXPECT_FALSE(NavMeshBuilder::Rebake(*mesh, larger, s, keys, &partial));
    EXPECT_TRUE(partial.error.empty());
}

TEST_F(NavStage, AnAgentPennedInWalksOutOnceAWallIsLoweredInPlace) {
    NavMeshBuilder::ClearCache();
    world.settings.tileSize = 32;
    AddPen({-10, 0, 0}, 6);
    Bake();
    NavAgent* agent = MakeAgent({-10, 0, 0});
    agent->SetDestination({10, 0, 0});
    Run(2);
    EXPECT_LT(Flat(agent->transform()->position(), {-10, 0, 0}), 3.f) << "the pen holds it";

    // The pen's east wall goes down: its tiles are baked again, the agent's stay in use.
    NavGeometry lowered;
    lowered.AddBox(Mat4(1), {0, -0.5f, 0}, {40, 1, 40}, NavArea::Walkable);
    for (size_t i = 0; i < walls.size(); ++i)
        if (i != 0) lowered.AddBox(Mat4(1), walls[i].center, walls[i].size, NavArea::Obstacle);
    ASSERT_TRUE(world.Bake(lowered)) << world.lastBake().error;
    EXPECT_GT(world.lastBake().rebakedTiles, 0);
    EXPECT_EQ(world.FindPath({-10, 0, 0}, {10, 0, 0}).status, NavPathStatus::Complete);
    RunUntil(20, [&] { return Flat(agent->transform()->position(), {10, 0, 0}) < 1.5f; });
    EXPECT_LT(Flat(agent->transform()->position(), {10, 0, 0}), 1.5f);
}
