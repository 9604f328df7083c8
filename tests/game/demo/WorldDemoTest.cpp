// The world demo scene on the shipped content: everything it shows keeps going on its
// own loop, and the navigation agent really walks around the barrier between the flags.
#include "engine/Engine.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/GameTypes.h"
#include "game/demo/DemoBurster.h"
#include "game/demo/DemoDropper.h"
#include "game/demo/DemoPatrol.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

struct WorldDemo : ::testing::Test {
    Scene scene;
    GameObject* root = nullptr;

    void SetUp() override {
        const char* assets = std::getenv("TANK_ASSETS");
        Resources::SetRoot(assets ? assets : TANK_ASSETS_DIR);
        RegisterEngineTypes();
        game::RegisterGameTypes();
        auto tpl = Template::Load("Scenes/world_demo");
        ASSERT_TRUE(tpl);
        root = Instantiate(tpl);
        ASSERT_NE(root, nullptr);
    }
    template <class T> T* Part(const char* path) {
        Transform* t = root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    // Steps 60 Hz frames for `seconds`, calling `each` after every frame.
    template <class F> void Run(float seconds, F&& each) {
        for (float t = 0; t < seconds; t += kFrame) {
            scene.Tick(kFrame);
            each();
        }
    }
};

TEST_F(WorldDemo, ScoutWalksAroundTheBarrierBetweenTheFlags) {
    auto* agent = Part<NavAgent>("Scout");
    auto* patrol = Part<game::DemoPatrol>("Scout");
    Transform* a = root->transform()->Find("NavYard/MarkerA");
    Transform* b = root->transform()->Find("NavYard/MarkerB");
    Transform* barrier = root->transform()->Find("NavYard/Barrier");
    ASSERT_TRUE(agent && patrol && a && b && barrier);
    scene.Tick(kFrame);
    ASSERT_TRUE(scene.GetSystem<NavMeshWorld>().hasMesh()) << scene.GetSystem<NavMeshWorld>().lastBake().error;
    EXPECT_TRUE(agent->isOnNavMesh());

    // Out to B, back to A: each leg ends at the stopping distance from its flag and the
    // way never crosses the barrier's footprint.
    const Vec3 wall = barrier->position();
    bool throughWall = false, nearB = false;
    Run(20, [&] {
        const Vec3 p = agent->transform()->position();
        throughWall |= std::abs(p.x - wall.x) < 0.4f && std::abs(p.z - wall.z) < 3.f;
        if (patrol->legsDone() == 1 && patrol->currentMarker() == b->transform())
            nearB |= Flat(p, b->position()) <= agent->endReachedDistance + 0.05f;
    });
    EXPECT_GE(patrol->legsDone(), 2);
    EXPECT_TRUE(nearB);
    EXPECT_FALSE(throughWall);
}

TEST_F(WorldDemo, CrateLandsOnThePlinthAndIsDroppedAgain) {
    auto* dropper = Part<game::DemoDropper>("DropCorner/FallingCrate");
    Transform* crate = root->transform()->Find("DropCorner/FallingCrate");
    Transform* plinth = root->transform()->Find("DropCorner/Plinth");
    ASSERT_TRUE(dropper && crate && plinth);
    const float startY = crate->position().y;
    const float plinthTop = plinth->position().y + 0.6f;
    Run(3, [] {});
    // Resting on the plinth: its centre half a crate above the top, within a tilt.
    EXPECT_NEAR(crate->position().y, plinthTop + 0.5f, 0.25f);
    EXPECT_LT(Flat(crate->position(), plinth->position()), 1.1f);
    EXPECT_EQ(dropper->dropCount(), 0);
    Run(1.2f, [] {});
    EXPECT_EQ(dropper->dropCount(), 1);
    EXPECT_GT(crate->position().y, plinthTop + 2);  // up again and falling
    EXPECT_LT(crate->position().y, startY + 0.01f);
}

TEST_F(WorldDemo, BurstEveryTwoSecondsAndTheTruckKeepsDriving) {
    Log::SetQuiet(true);  // no audio device in tests
    auto* burster = Part<game::DemoBurster>("BurstPad/Burst");
    auto* sparks = Part<ParticleSystem>("BurstPad/Burst");
    auto* truck = Part<PathFollower>("RouteLoop/Truck");
    ASSERT_TRUE(burster && sparks && truck);
    int maxSparks = 0;
    scene.Tick(kFrame);  // the truck is put on its route at its starting distance
    Vec3 prev = truck->transform()->position();
    float driven = 0;
    Run(6.1f - kFrame, [&] {
        maxSparks = std::max(maxSparks, sparks->particleCount());
        driven += glm::length(truck->transform()->position() - prev);
        prev = truck->transform()->position();
    });
    // At 0.2 s, then every 2 s: 0.2, 2.2, 4.2.
    EXPECT_EQ(burster->burstCount(), 3);
    EXPECT_GE(maxSparks, 40);
    EXPECT_NEAR(driven, truck->speed * 6.1f, 0.05f * truck->speed * 6.1f);
    Log::SetQuiet(false);
}

}  // namespace
