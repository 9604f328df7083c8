#include "NavTestStage.h"

using namespace engine;
using namespace navtest;

TEST_F(NavStage, AgentWalksAroundAWallAndStopsAtItsStoppingDistance) {
    AddWall({0, 1.5f, 0}, {1, 3, 16});
    Bake();
    NavAgent* agent = MakeAgent({-10, 0, 0});
    agent->endReachedDistance = 1.0f;
    GameObject* marker = scene.CreateGameObject("Marker");
    marker->transform()->SetPosition({10, 0, 0});
    agent->SetTarget(marker->transform());

    bool enteredWall = false;
    RunUntil(30, [&] {
        enteredWall |= InsideAnyWall(agent->transform()->position(), 0.05f);
        return agent->reachedEndOfPath();
    });
    ASSERT_TRUE(agent->reachedEndOfPath());
    EXPECT_TRUE(agent->reachedDestination());
    EXPECT_FALSE(enteredWall);
    const Vec3 stop = agent->transform()->position();
    EXPECT_LE(Flat(stop, {10, 0, 0}), 1.0f + 1e-3f);
    EXPECT_GE(Flat(stop, {10, 0, 0}), 0.85f);
    EXPECT_NEAR(stop.y, 0.f, 0.25f);  // height from the mesh
    EXPECT_LE(agent->remainingDistance(), 1.0f);
    // It stays put while the destination stays put, even when told to re-plan.
    agent->SearchPath();
    Run(2);
    EXPECT_LT(glm::length(agent->transform()->position() - stop), 0.02f);
    EXPECT_NEAR(glm::length(agent->velocity()), 0.f, 1e-3f);
    // The marker moves on: the agent follows.
    marker->transform()->SetPosition({10, 0, 12});
    RunUntil(15, [&] { return agent->reachedEndOfPath() && agent->reachedDestination(); });
    EXPECT_TRUE(agent->reachedDestination());
    EXPECT_LE(Flat(agent->transform()->position(), {10, 0, 12}), 1.0f + 1e-3f);
}

TEST_F(NavStage, EnclosedAgentFindsNoWayOut) {
    AddPen({-10, 0, 0}, 6);
    Bake();
    NavAgent* agent = MakeAgent({-10, 0, 0});
    agent->SetDestination({10, 0, 0});
    Run(10);
    const Vec3 p = agent->transform()->position();
    EXPECT_LT(std::abs(p.x + 10), 3.f);
    EXPECT_LT(std::abs(p.z), 3.f);
    EXPECT_TRUE(agent->pathPartial());
    EXPECT_TRUE(agent->reachedEndOfPath());  // as near as it can get
    EXPECT_FALSE(agent->reachedDestination());
}

TEST_F(NavStage, CanMoveSwitchHoldsTheAgent) {
    Bake();
    NavAgent* agent = MakeAgent({-10, 0, 0});
    agent->SetDestination({10, 0, 0});
    Run(1);
    const float moving = agent->transform()->position().x;
    EXPECT_GT(moving, -9.f);
    agent->canMove = false;
    scene.Tick(kDt);
    const Vec3 held = agent->transform()->position();
    Run(1);
    EXPECT_LT(glm::length(agent->transform()->position() - held), 1e-3f);
    EXPECT_FALSE(agent->reachedEndOfPath());
    EXPECT_GT(agent->remainingDistance(), 5.f);  // the path is kept while held
    agent->canMove = true;
    Run(1);
    EXPECT_GT(agent->transform()->position().x, held.x + 1);
}

TEST_F(NavStage, SpeedAndTurning) {
    Bake();
    NavAgent* agent = MakeAgent({-15, 0, 0});
    agent->maxSpeed = 2;
    agent->maxAcceleration = 100;
    agent->transform()->SetEulerAngles({0, 180, 0});  // facing -Z
    agent->SetDestination({15, 0, 0});
    Run(2);
    // About 2 units a second, never faster.
    EXPECT_NEAR(agent->transform()->position().x, -11.f, 0.3f);
    EXPECT_LE(glm::length(agent->velocity()), 2.f + 1e-3f);
    // Turned from -Z to +X (90 degrees at 360 per second takes a quarter second).
    EXPECT_GT(agent->transform()->forward().x, 0.99f);
}

TEST_F(NavStage, ScanWithAgentsPutsThemOnTheNewMesh) {
    NavAgent* agent = MakeAgent({-10, 0, 0});
    agent->SetDestination({10, 0, 0});
    Run(0.5f);
    EXPECT_FALSE(agent->isOnNavMesh());  // no mesh yet
    EXPECT_FLOAT_EQ(agent->transform()->position().x, -10.f);
    Bake();
    EXPECT_TRUE(agent->isOnNavMesh());
    Run(3);
    const float before = agent->transform()->position().x;
    EXPECT_GT(before, -9.f);
    // A wall appears and the graph is scanned again: the agent carries on from where it
    // stands and goes around.
    AddWall({2, 1.5f, 0}, {1, 3, 16});
    Bake();
    EXPECT_TRUE(agent->isOnNavMesh());
    scene.Tick(kDt);
    EXPECT_NEAR(agent->transform()->position().x, before, 0.2f);
    bool enteredWall = false;
    RunUntil(30, [&] {
        enteredWall |= InsideAnyWall(agent->transform()->position(), 0.05f);
        return agent->reachedEndOfPath();
    });
    EXPECT_TRUE(agent->reachedDestination());
    EXPECT_FALSE(enteredWall);
}

TEST_F(NavStage, AgentsLeaveTheCrowdWhenDisabledOrDestroyed) {
    Bake();
    NavAgent* a = MakeAgent({-5, 0, 0}, "A");
    NavAgent* b = MakeAgent({5, 0, 0}, "B");
    EXPECT_EQ(world.agentCount(), 2);
    a->SetEnabled(false);
    EXPECT_EQ(world.agentCount(), 1);
    EXPECT_FALSE(a->isOnNavMesh());
    a->SetEnabled(true);
    EXPECT_EQ(world.agentCount(), 2);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(world.agentCount(), 1);
    b->gameObject()->SetActive(true);
    scene.Destroy(b->gameObject());
    scene.Tick(kDt);
    EXPECT_EQ(world.agentCount(), 1);
    // A destroyed target node leaves the agent without a destination.
    GameObject* marker = scene.CreateGameObject("Marker");
    marker->transform()->SetPosition({5, 0, 5});
    a->SetTarget(marker->transform());
    Run(0.5f);
    scene.Destroy(marker);
    Run(0.5f);
    EXPECT_FALSE(a->hasDestination());
    const Vec3 p = a->transform()->position();
    Run(1);
    EXPECT_LT(glm::length(a->transform()->position() - p), 0.2f);  // brakes to a halt
}

TEST_F(NavStage, MovedByHandOrWarped) {
    Bake();
    NavAgent* agent = MakeAgent({-10, 0, 0});
    agent->SetDestination({10, 0, 0});
    Run(0.5f);
    agent->transform()->SetPosition({5, 3, 5});  // dropped somewhere above the floor
    scene.Tick(kDt);
    Vec3 p = agent->transform()->position();
    EXPECT_NEAR(p.y, 0.f, 0.25f);
    EXPECT_LT(Flat(p, {5, 0, 5}), 0.3f);
    agent->Warp({-5, 0, -5});
    scene.Tick(kDt);
    EXPECT_LT(Flat(agent->transform()->position(), {-5, 0, -5}), 0.3f);
    RunUntil(20, [&] { return agent->reachedEndOfPath(); });
    EXPECT_TRUE(agent->reachedDestination());
}

TEST_F(NavStage, ClearedDestinationStopsTheAgent) {
    Bake();
    NavAgent* agent = MakeAgent({-10, 0, 0});
    EXPECT_FALSE(agent->hasDestination());
    agent->SetDestination({10, 0, 0});
    EXPECT_TRUE(agent->hasDestination());
    Run(1.5f);
    ASSERT_GT(agent->transform()->position().x, -8.f);  // under way
    agent->ClearDestination();
    Run(1);  // brakes within a second at its acceleration
    EXPECT_FALSE(agent->hasDestination());
    EXPECT_FALSE(agent->reachedEndOfPath());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.f);
    const Vec3 halted = agent->transform()->position();
    EXPECT_LT(halted.x, 0.f);  // never went on to the old destination
    Run(1);
    EXPECT_LT(glm::length(agent->transform()->position() - halted), 1e-3f);
    EXPECT_NEAR(glm::length(agent->velocity()), 0.f, 1e-3f);
}

// The chase of an enemy sets its destination and asks for a new path on every frame;
// the agent must still get there instead of starting the search over each frame. Small
// tiles and a zig-zag of walls make the search take more than one frame.
TEST_F(NavStage, ReplannedEveryFrameStillArrives) {
    for (int i = -1; i <= 1; ++i) AddWall({i * 8.f, 1.5f, i % 2 ? -4.f : 4.f}, {1, 3, 32});
    world.settings.tileSize = 8;
    Bake();
    NavAgent* agent = MakeAgent({-15, 0, 15});
    agent->maxSpeed = 6;
    agent->endReachedDistance = 1.0f;
    GameObject* marker = scene.CreateGameObject("Marker");
    marker->transform()->SetPosition({15, 0, 15});
    bool enteredWall = false;
    const float took = RunUntil(40, [&] {
        agent->SetTarget(marker->transform());
        agent->SearchPath();
        enteredWall |= InsideAnyWall(agent->transform()->position(), 0.05f);
        return agent->reachedEndOfPath();
    });
    EXPECT_TRUE(agent->reachedDestination()) << "stuck at " << agent->transform()->position().x;
    EXPECT_FALSE(enteredWall);
    // Not much slower than the same walk planned once (about 14 s at this speed).
    EXPECT_LT(took, 18.f);
}
