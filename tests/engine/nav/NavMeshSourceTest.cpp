/*
 * Checks which colliders of a scene reach the baked nav mesh, and whether they count as floor or
 * as obstacle. The tests build boxes, spheres and capsules under nav sources, scan the scene, and
 * then read the mesh from outside, through the length or status of a path across the floor or a
 * sampled point. A change to the scene shows only after another scan, so each change is followed
 * by one. The last two tests build a stage from a JSON template and follow a rescan that is spread
 * over several frames.
 */
#include "engine/nav/NavMeshGraph.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"

#include "NavTestStage.h"

using namespace engine;
using namespace navtest;

namespace {

// The straight line from (-10,0,0) to (10,0,0) is 20 long; a path around anything
// standing across it is longer.
constexpr float kStraight = 20;

struct SourceStage : ::testing::Test {
    Scene scene;
    // Taken from `scene`, so it must stay declared after it: members are initialised in
    // declaration order.
    NavMeshWorld& world = scene.GetSystem<NavMeshWorld>();
    GameObject* ground = nullptr;

    void SetUp() override {
        ground = scene.CreateGameObject("Ground");
        // The box is 1 high, so centring it at -0.5 puts its top at y = 0, the height the path
        // ends are given at.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
        ground->AddComponent<NavMeshSource>()->area = NavArea::Walkable;
    }
    GameObject* AddChild(GameObject* parent, const char* name, const Vec3& worldPos) {
        GameObject* go = scene.CreateGameObject(name, parent->transform());
        go->transform()->SetPosition(worldPos);
        return go;
    }
    // Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. A path
    // that is not complete therefore fails the test, but its length is still returned and
    // compared.
    float PathLength() {
        NavPath p = world.FindPath({-10, 0, 0}, {10, 0, 0});
        EXPECT_EQ(p.status, NavPathStatus::Complete);
        return p.length();
    }
};

}  // namespace

TEST_F(SourceStage, ShapesAcrossThePathMakeItLonger) {
    // Each kind of collider, marked as an obstacle by its own source under the ground.
    struct Case { const char* what; std::function<void(GameObject*)> add; };
    const Case cases[] = {
        {"box", [](GameObject* g) { g->AddComponent<BoxCollider>()->size = {1, 3, 16}; }},
        {"sphere", [](GameObject* g) { g->AddComponent<SphereCollider>()->radius = 5; }},
        {"capsule lying along z", [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->radius = 1;
             c->height = 16;
             c->direction = 2;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* obstacle = AddChild(ground, "Obstacle", {0, 1, 0});
        c.add(obstacle);
        obstacle->AddComponent<NavMeshSource>()->area = NavArea::Obstacle;
        ASSERT_TRUE(world.Scan()) << world.lastBake().error;
        // The box ends at z = 8, so the way round it is at least 2 * sqrt(10² + 8²), about 25.6.
        // The sphere's centre is 1 above the floor, so it cuts the floor in a circle of radius
        // sqrt(25 - 1), about 4.9, which still forces about 22.3. Both clear the limit of 21
        // before the agent radius is added.
        EXPECT_GT(PathLength(), kStraight + 1);
        // No frame is ticked in this loop, so the obstacle has to go at once. The second scan then
        // proves that its mark left with it, and the next shape starts on a clear floor.
        scene.DestroyImmediate(obstacle);
        ASSERT_TRUE(world.Scan());
        EXPECT_NEAR(PathLength(), kStraight, 0.5f);
    }
}

TEST_F(SourceStage, WhatIsLeftOut) {
    // `blocks` is the expected result; the other flags are the state the wall is put in before the
    // scan.
    struct Case { const char* what; bool trigger; bool includeTriggers; bool active; bool colliderEnabled; bool blocks; };
    const Case cases[] = {
        {"a wall", false, false, true, true, true},
        {"a trigger zone", true, false, true, true, false},
        {"a trigger zone asked for", true, true, true, true, true},
        {"an inactive wall", false, false, false, true, false},
        {"a disabled collider", false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* wall = scene.CreateGameObject("Wall");
        wall->transform()->SetPosition({0, 1.5f, 0});
        auto* box = wall->AddComponent<BoxCollider>();
        box->size = {1, 3, 16};
        box->isTrigger = c.trigger;
        auto* src = wall->AddComponent<NavMeshSource>();
        src->area = NavArea::Obstacle;
        src->includeTriggers = c.includeTriggers;
        box->SetEnabled(c.colliderEnabled);
        wall->SetActive(c.active);
        ASSERT_TRUE(world.Scan());
        if (c.blocks) EXPECT_GT(PathLength(), kStraight + 1);
        else EXPECT_NEAR(PathLength(), kStraight, 0.5f);
        // A wall left behind would lengthen the path of the cases after it, even those that expect
        // a straight one.
        scene.DestroyImmediate(wall);
    }
}

TEST_F(SourceStage, ChildrenFollowTheirParentsMarkUnlessAsked) {
    // A raised platform of two boxes under one walkable source: both are floor. The
    // boxes are wide enough that what is left once the edges and the agent radius are
    // taken off is above the smallest island the baker keeps (regionMinSize).
    GameObject* deck = scene.CreateGameObject("Deck");
    // The deck has no collider of its own, so whatever it adds to the mesh comes from its
    // children.
    deck->AddComponent<NavMeshSource>()->area = NavArea::Walkable;
    // The ground ends at x = 20 and this box starts at x = 26, so a sample taken here can only
    // find the deck.
    GameObject* a = AddChild(deck, "A", {30, 0, 0});
    a->AddComponent<BoxCollider>()->size = {8, 1, 8};
    GameObject* b = AddChild(deck, "B", {30, 0, 10});
    b->AddComponent<BoxCollider>()->size = {8, 1, 8};
    deck->GetComponent<NavMeshSource>()->includeChildren = true;
    ASSERT_TRUE(world.Scan());
    for (float z : {0.f, 10.f}) {
        // The boxes are 1 high and centred at y = 0, so their tops are at 0.5. The short reach
        // keeps the sample from finding floor elsewhere.
        auto top = world.SamplePosition({30, 0.5f, z}, 0.5f);
        ASSERT_TRUE(top) << z;
        EXPECT_NEAR(top->y, 0.5f, 0.25f);
    }
    deck->GetComponent<NavMeshSource>()->includeChildren = false;
    ASSERT_TRUE(world.Scan());
    for (float z : {0.f, 10.f}) EXPECT_FALSE(world.SamplePosition({30, 0.5f, z}, 0.5f)) << z;
    EXPECT_TRUE(world.SamplePosition({0, 0, 0}, 0.5f));  // the ground is unaffected
}

TEST(NavTemplates, GraphSourcesAndAgentFromATemplate) {
    // The template names its components by type, so the types are registered before it is parsed
    // and instantiated.
    RegisterPhysicsTypes(TypeRegistry::Instance());
    RegisterNavTypes(TypeRegistry::Instance());
    Scene scene;
    auto tpl = Template::FromJson("Test/NavStage", Json::parse(R"({
        "name": "Stage",
        "children": [
          { "name": "Graph", "components": [ { "type": "NavMeshGraph",
              "settings": { "agentRadius": 0.6, "cellSize": 0.25, "tileSize": 40, "partition": "Monotone" } } ] },
          { "name": "Ground", "position": [0, -0.5, 0],
            "components": [ { "type": "BoxCollider", "size": [30, 1, 30] }, { "type": "NavMeshSource", "area": "Walkable" } ],
            "children": [ { "name": "Crate", "position": [0, 2, 0],
              "components": [ { "type": "BoxCollider", "size": [2, 3, 10] }, { "type": "NavMeshSource", "area": "Obstacle" } ] } ] },
          { "name": "Marker", "position": [8, 0, 0] },
          { "name": "Tank", "position": [-8, 0, 0],
            "components": [ { "type": "NavAgent", "target": "Marker", "maxSpeed": 5, "endReachedDistance": 0.5 } ] }
        ] })"));
    GameObject* root = Instantiate(tpl);
    ASSERT_NE(root, nullptr);
    auto* graph = root->GetComponentInChildren<NavMeshGraph>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->settings.partition, NavPartition::Monotone);
    ASSERT_TRUE(graph->Scan());
    NavMeshWorld& world = scene.GetSystem<NavMeshWorld>();
    // The radius was set on the graph component in the JSON; finding it here shows that the
    // graph's scan handed its settings to the world.
    EXPECT_FLOAT_EQ(world.settings.agentRadius, 0.6f);
    EXPECT_GT(world.lastBake().tiles, 1);
    auto* agent = root->GetComponentInChildren<NavAgent>();
    ASSERT_NE(agent, nullptr);
    // At most 400 steps of 0.02, or 8 seconds. An agent that never arrives ends the loop too and
    // fails the check below.
    for (int i = 0; i < 400 && !agent->reachedEndOfPath(); ++i) scene.Tick(0.02f);
    // An agent also reaches the end of a partial path, so only this check shows that it got to the
    // marker.
    EXPECT_TRUE(agent->reachedDestination());
}

TEST_F(SourceStage, ARescanMendsTheChangedTilesOverTheNextFramesThenPutsThemInTogether) {
    world.settings.tileSize = 32;
    GameObject* wall = AddChild(ground, "Wall", {0, 1.5f, 0});
    // As deep as the ground, so no way is left round its ends and the path can only be partial.
    wall->AddComponent<BoxCollider>()->size = {1, 3, 40};  // cuts the floor in two
    wall->AddComponent<NavMeshSource>()->area = NavArea::Obstacle;
    ASSERT_TRUE(world.Scan()) << world.lastBake().error;
    EXPECT_EQ(world.FindPath({-10, 0, 0}, {10, 0, 0}).status, NavPathStatus::Partial);

    wall->SetActive(false);  // lowered
    ASSERT_TRUE(world.Rescan());
    ASSERT_TRUE(world.rescanPending());
    // Until every changed tile is baked, agents keep the whole old mesh.
    int frames = 0;
    // The path is checked before each tick, while the rescan is still pending: one that completed
    // early would mean new tiles were put in piecemeal. The cap of 100 keeps a rescan that never
    // finishes from hanging the test.
    while (world.rescanPending() && frames < 100) {
        EXPECT_EQ(world.FindPath({-10, 0, 0}, {10, 0, 0}).status, NavPathStatus::Partial) << "frame " << frames;
        scene.Tick(0.02f);
        ++frames;
    }
    EXPECT_FALSE(world.rescanPending());
    const int rebaked = world.lastBake().rebakedTiles;
    // If all the tiles fitted in one frame, the loop above would prove nothing about waiting for
    // the rest.
    EXPECT_GT(rebaked, NavMeshWorld::kRescanTilesPerFrame) << "the fixture should take more than one frame";
    // Division rounded up, since a last, partly filled frame still counts. With 4 tiles a frame,
    // for example, 10 tiles would take (10 + 3) / 4 = 3 frames.
    EXPECT_EQ(frames, (rebaked + NavMeshWorld::kRescanTilesPerFrame - 1) / NavMeshWorld::kRescanTilesPerFrame);
    EXPECT_NEAR(PathLength(), kStraight, 0.5f);

    // Nothing changed since: no work, the mesh stays.
    ASSERT_TRUE(world.Rescan());
    // Rescan still returns true when there is nothing to do, so the pending flag is what tells the
    // two outcomes apart.
    EXPECT_FALSE(world.rescanPending());
}
