#include "NavTestStage.h"

using namespace engine;
using namespace navtest;

namespace {

// Does the segment a-b pass through the wall's footprint (shrunk by `shrink`)?
bool Crosses(const Vec3& a, const Vec3& b, const Wall& w, float shrink) {
    for (int i = 0; i <= 100; ++i) {
        const Vec3 p = glm::mix(a, b, static_cast<float>(i) / 100.f);
        if (w.ContainsFlat(p, shrink)) return true;
    }
    return false;
}

}  // namespace

TEST_F(NavStage, FloorIsBakedAndObstacleTopsAreNot) {
    AddWall({0, 1, 0}, {4, 2, 4});  // a block 2 high: low enough to stand on, but an obstacle
    Bake();
    EXPECT_GT(world.lastBake().polygons, 0);
    auto onFloor = world.SamplePosition({10, 0.3f, 10}, 1);
    ASSERT_TRUE(onFloor);
    EXPECT_NEAR(onFloor->y, 0.f, 0.25f);
    // Asking on top of the block finds floor beside it, at least an agent radius away.
    auto beside = world.SamplePosition({0, 2, 0}, 4);
    ASSERT_TRUE(beside);
    EXPECT_NEAR(beside->y, 0.f, 0.25f);
    EXPECT_FALSE(walls[0].ContainsFlat(*beside, -world.settings.agentRadius + 0.05f));
    // Far off the stage there is nothing.
    EXPECT_FALSE(world.SamplePosition({100, 0, 0}, 2));
}

TEST_F(NavStage, PathGoesAroundAWall) {
    AddWall({0, 1.5f, 0}, {1, 3, 16});
    Bake();
    NavPath p = world.FindPath({-10, 0, 0}, {10, 0, 0});
    ASSERT_EQ(p.status, NavPathStatus::Complete);
    ASSERT_GE(p.corners.size(), 3u);
    EXPECT_NEAR(p.corners.front().x, -10.f, 0.3f);
    EXPECT_NEAR(p.corners.back().x, 10.f, 0.3f);
    // Around the end of the wall: longer than the straight 20 units, never through it.
    EXPECT_GT(p.length(), 2 * std::sqrt(10.f * 10.f + 8.f * 8.f) - 0.5f);
    for (size_t i = 1; i < p.corners.size(); ++i) EXPECT_FALSE(Crosses(p.corners[i - 1], p.corners[i], walls[0], 0.05f));
}

TEST_F(NavStage, NoPathOutOfAPen) {
    AddPen({-10, 0, 0}, 6);
    Bake();
    NavPath out = world.FindPath({-10, 0, 0}, {10, 0, 0});
    EXPECT_EQ(out.status, NavPathStatus::Partial);
    ASSERT_FALSE(out.corners.empty());
    EXPECT_LT(Flat(out.corners.back(), {-10, 0, 0}), 3.f);  // ends inside the pen
    // Inside the pen is still fine.
    EXPECT_EQ(world.FindPath({-11, 0, -1}, {-9, 0, 1}).status, NavPathStatus::Complete);
}

TEST_F(NavStage, SoloAndTiledMeshesAgree) {
    AddWall({0, 1.5f, 0}, {1, 3, 16});
    AddWall({-6, 1.5f, 6}, {6, 3, 1});
    // Tiles baked on one worker or several, and meshes without height sampling, walk
    // the same way as one mesh for the whole stage.
    struct Case { int tileSize; int threads; float detail; };
    float reference = 0;
    int polygonsOn32 = 0;
    for (Case c : {Case{0, 1, 6}, Case{32, 1, 6}, Case{32, 3, 6}, Case{48, 0, 6}, Case{0, 1, 0}, Case{32, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << "tiles " << c.tileSize << " threads " << c.threads << " detail " << c.detail);
        world.settings.tileSize = c.tileSize;
        world.settings.bakeThreads = c.threads;
        world.settings.detailSampleDistance = c.detail;
        Bake();
        EXPECT_EQ(world.lastBake().tiles > 1, c.tileSize > 0);
        if (c.tileSize == 32 && c.detail > 0) {  // the same tiles whoever baked them
            if (polygonsOn32 == 0) polygonsOn32 = world.lastBake().polygons;
            EXPECT_EQ(world.lastBake().polygons, polygonsOn32);
        }
        NavPath p = world.FindPath({-10, 0, 0}, {10, 0, 0});
        ASSERT_EQ(p.status, NavPathStatus::Complete);
        if (reference == 0) reference = p.length();
        EXPECT_NEAR(p.length(), reference, 0.05f * reference);
    }
}

TEST_F(NavStage, BakeFailuresLeaveNoMesh) {
    Bake();
    EXPECT_TRUE(world.hasMesh());
    Log::SetQuiet(true);  // the failures are logged on purpose
    struct Case { const char* what; NavGeometry geometry; NavMeshSettings settings; };
    NavGeometry onlyWalls;
    onlyWalls.AddBox(Mat4(1), {0, 1, 0}, {10, 2, 10}, NavArea::Obstacle);
    NavMeshSettings badCells;
    badCells.cellSize = 0;
    const Case cases[] = {
        {"nothing at all", NavGeometry{}, NavMeshSettings{}},
        {"obstacles only", onlyWalls, NavMeshSettings{}},
        {"cell size 0", geometry, badCells},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.settings = c.settings;
        EXPECT_FALSE(world.Bake(c.geometry));
        EXPECT_FALSE(world.hasMesh());
        EXPECT_FALSE(world.lastBake().error.empty());
        EXPECT_EQ(world.FindPath({0, 0, 0}, {1, 0, 1}).status, NavPathStatus::None);
    }
    Log::SetQuiet(false);
}

TEST_F(NavStage, DebugLinesOutlineTheMeshAndAgentPaths) {
    AddWall({0, 1.5f, 0}, {1, 3, 16});
    Bake();
    NavAgent* agent = MakeAgent({-10, 0, 0});
    agent->SetDestination({10, 0, 0});
    Run(0.2f);
    bool boundary = false, agentPath = false;
    for (const NavLine& l : world.DebugLines()) {
        if (l.kind == NavLine::Kind::MeshBoundary) {
            boundary = true;
            EXPECT_NEAR(l.a.y, 0.05f, 0.3f);
        }
        if (l.kind == NavLine::Kind::AgentPath && Flat(l.a, agent->transform()->position()) < 0.01f) agentPath = true;
    }
    EXPECT_TRUE(boundary);
    EXPECT_TRUE(agentPath);
    for (const NavLine& l : world.DebugLines(true, false)) EXPECT_NE(l.kind, NavLine::Kind::AgentPath);
}
