// A body steered by hand (the player's tank) is stopped by walls and reports the contact.
#include "PhysicsTestKit.h"

#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using namespace physics_test;

namespace {

enum class Drive { Sweep, Transform };

// Moves its body by `velocity` every physics step, as the tank's steering does: through
// SweepMove, or by moving the object's node.
struct Steer : Component {
    Vec3 velocity{0};
    Drive drive = Drive::Sweep;
    void FixedUpdate() override {
        const Vec3 step = velocity * Time::fixedDeltaTime();
        if (drive == Drive::Sweep) GetComponent<Rigidbody>()->SweepMove(step);
        else transform()->Translate(step, true);
    }
};

struct SteerCase {
    const char* name;
    Kind kind;
    bool capsule;
    Drive drive = Drive::Sweep;
};

class SteeredIntoWall : public ::testing::TestWithParam<SteerCase> {
protected:
    void Build() {
        wall = MakeObject(s, "wall", Vec3(5, 0, 0), &log);
        AddBox(wall, Vec3(1, 4, 40));  // face at x = 4.5, from z = -20 to 20
        tank = MakeObject(s, "tank", Vec3(0), &log);
        Rigidbody* rb = AddBody(tank, GetParam().kind);
        rb->constraints = FreezePositionY | FreezeRotation;
        if (GetParam().capsule) {
            auto* cap = tank->AddComponent<CapsuleCollider>();
            cap->radius = 0.5f;
            cap->height = 2;
        } else {
            AddBox(tank, Vec3(1, 1, 1));
        }
        steer = tank->AddComponent<Steer>();
        steer->drive = GetParam().drive;
    }
    std::vector<std::string> log;
    Scene s;
    GameObject* wall = nullptr;
    GameObject* tank = nullptr;
    Steer* steer = nullptr;
};

TEST_P(SteeredIntoWall, StopsAtTheWallAndBothSidesHearOfIt) {
    Build();
    steer->velocity = Vec3(10, 0, 0);
    Steps(s, 60);  // would reach x = 12 without the wall
    const float x = tank->transform()->position().x;
    EXPECT_LE(x, 4.0f);
    EXPECT_GT(x, 3.97f);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"tank collision+ wall", "wall collision+ tank"}));
    const Collision& hit = tank->GetComponent<ContactLog>()->lastCollision;
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f) << "the normal points from the wall toward the tank";
    EXPECT_EQ(hit.gameObject, wall);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_GT(wall->GetComponent<ContactLog>()->lastCollision.relativeVelocity.x, 0) << "the tank came at the wall along +x";

    log.clear();
    steer->velocity = Vec3(0);
    Steps(s, 10);  // resting against it keeps the contact
    EXPECT_TRUE(log.empty()) << log.front();

    steer->velocity = Vec3(-10, 0, 0);
    Steps(s, 10);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"tank collision- wall", "wall collision- tank"}));
}

TEST_P(SteeredIntoWall, SlidesAlongTheWall) {
    Build();
    steer->velocity = Vec3(10, 0, 10);
    Steps(s, 60);
    Vec3 p = tank->transform()->position();
    EXPECT_LE(p.x, 4.0f);
    EXPECT_GT(p.z, 10.f) << "only the part of the move into the wall is lost";
    EXPECT_NEAR(p.y, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, SteeredIntoWall,
                         ::testing::Values(SteerCase{"KinematicBox", Kind::Kinematic, false},
                                           SteerCase{"KinematicCapsule", Kind::Kinematic, true},
                                           SteerCase{"DynamicBox", Kind::Dynamic, false},
                                           SteerCase{"DynamicCapsule", Kind::Dynamic, true},
                                           SteerCase{"KinematicBoxMovedByNode", Kind::Kinematic, false, Drive::Transform},
                                           SteerCase{"KinematicCapsuleMovedByNode", Kind::Kinematic, true, Drive::Transform},
                                           SteerCase{"DynamicBoxMovedByNode", Kind::Dynamic, false, Drive::Transform},
                                           SteerCase{"DynamicCapsuleMovedByNode", Kind::Dynamic, true, Drive::Transform}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hull that dips into the ground is not lifted out of it (the height is frozen, or the
// body is kinematic, which floors never push); the wall it drives into stops it all the same.
TEST(SteeredBody, SunkIntoTheGroundStillStopsAtTheWall) {
    struct Case {
        const char* what;
        Kind kind;
        Drive drive;
        int constraints;
    };
    const Case cases[] = {
        {"dynamic, swept", Kind::Dynamic, Drive::Sweep, FreezePositionY | FreezeRotation},
        {"dynamic, moved by its node", Kind::Dynamic, Drive::Transform, FreezePositionY | FreezeRotation},
        {"kinematic, swept", Kind::Kinematic, Drive::Sweep, FreezePositionY | FreezeRotation},
        {"kinematic, moved by its node", Kind::Kinematic, Drive::Transform, FreezePositionY | FreezeRotation},
        {"kinematic and free, moved by its node", Kind::Kinematic, Drive::Transform, kConstraintNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        GameObject* ground = MakeObject(s, "ground", Vec3(0, -0.5f, 0), nullptr);
        AddBox(ground, Vec3(40, 1, 40));
        GameObject* wall = MakeObject(s, "wall", Vec3(5, 1, 0), nullptr);
        AddBox(wall, Vec3(1, 4, 40));
        GameObject* tank = MakeObject(s, "tank", Vec3(0, 0.4f, 0), nullptr);  // 0.1 into the ground
        AddBody(tank, c.kind)->constraints = c.constraints;
        AddBox(tank, Vec3(1));
        auto* steer = tank->AddComponent<Steer>();
        steer->drive = c.drive;
        steer->velocity = Vec3(2, 0, 0);  // each step dips less into the wall than the hull into the ground
        Steps(s, 150);                    // x = 6 without the wall
        const Vec3 p = tank->transform()->position();
        EXPECT_LE(p.x, 4.0f);
        EXPECT_GT(p.x, 3.9f);
        EXPECT_NEAR(p.y, 0.4f, 1e-4f);
    }
}

// The player's tank as the game builds it: a kinematic root body holding only sensors,
// moved by its node, and the tank model below it with a kinematic body and the solid hull.
// The wall stops the whole tank, model and sensors together, and the hull hears of it.
TEST(SteeredBody, TankWithItsHullOnAModelBodyStopsAtTheWall) {
    std::vector<std::string> log;
    Scene s;
    GameObject* wall = MakeObject(s, "wall", Vec3(5, 0, 0), &log);
    AddBox(wall, Vec3(1, 4, 40));
    GameObject* tank = MakeObject(s, "tank", Vec3(0), &log);
    AddBody(tank, Kind::Kinematic)->constraints = FreezePositionY | FreezeRotation;
    GameObject* sensor = MakeObject(s, "sensor", Vec3(0), nullptr, tank->transform());
    AddSphere(sensor, 2.f, true);
    GameObject* model = MakeObject(s, "model", Vec3(0), &log, tank->transform());
    AddBody(model, Kind::Kinematic);
    auto* hull = model->AddComponent<CapsuleCollider>();
    hull->radius = 0.5f;
    hull->height = 2;
    auto* steer = tank->AddComponent<Steer>();
    steer->drive = Drive::Transform;
    steer->velocity = Vec3(10, 0, 10);
    Steps(s, 60);
    const Vec3 p = tank->transform()->position();
    EXPECT_LE(p.x, 4.0f);
    EXPECT_GT(p.x, 3.97f);
    EXPECT_GT(p.z, 10.f) << "slides along the wall";
    EXPECT_EQ(model->transform()->localPosition(), Vec3(0)) << "the model stays on the tank";
    EXPECT_EQ(Count(log, "model collision+ wall"), 1);
    EXPECT_EQ(Count(log, "wall collision+ model"), 1);
    EXPECT_EQ(Count(log, "wall trigger+ sensor"), 1);
    EXPECT_EQ(Count(log, "model collision- wall") + Count(log, "wall collision- model"), 0);
}

// A kinematic body that code turns or moves out of a static collider it stands in (a
// turret set into its building) stays where code put it.
TEST(SteeredBody, KinematicBodyIsOnlyPushedBackFromWhatItMovesInto) {
    Scene s;
    GameObject* building = MakeObject(s, "building", Vec3(0), nullptr);
    AddBox(building, Vec3(4, 2, 4));
    GameObject* turret = MakeObject(s, "turret", Vec3(1.5f, 0, 0), nullptr);  // half inside
    AddBody(turret, Kind::Kinematic);
    AddBox(turret, Vec3(2, 1, 1));
    Steps(s, 1);
    for (int i = 0; i < 10; ++i) {
        turret->transform()->SetRotation(glm::angleAxis(glm::radians(9.f * float(i + 1)), Vec3(0, 1, 0)));
        Steps(s, 1);
    }
    EXPECT_NEAR(turret->transform()->position().x, 1.5f, 1e-5f) << "turning pushes nothing";
    turret->transform()->Translate(Vec3(0.5f, 0, 0), true);  // backing out
    Steps(s, 1);
    EXPECT_NEAR(turret->transform()->position().x, 2.f, 1e-5f);
    turret->transform()->Translate(Vec3(-0.1f, 0, 0), true);  // and in again: this is blocked
    Steps(s, 1);
    EXPECT_GT(turret->transform()->position().x, 2.f);
}

TEST(SteeredBody, PassesThroughTriggersAndIgnoredLayers) {
    Physics::ResetLayerCollisions();
    Physics::IgnoreLayerCollision(8, 9);
    std::vector<std::string> log;
    Scene s;
    GameObject* zone = MakeObject(s, "zone", Vec3(3, 0, 0), &log);
    AddBox(zone, Vec3(1, 4, 20), true);
    GameObject* ghostWall = MakeObject(s, "ghostWall", Vec3(6, 0, 0), &log);
    ghostWall->SetLayer(8);
    AddBox(ghostWall, Vec3(1, 4, 20));
    GameObject* tank = MakeObject(s, "tank", Vec3(0), &log);
    tank->SetLayer(9);
    AddBody(tank, Kind::Kinematic);
    AddBox(tank, Vec3(1));
    s.Tick(0.02f);
    Vec3 moved = tank->GetComponent<Rigidbody>()->SweepMove(Vec3(10, 0, 0));
    EXPECT_NEAR(moved.x, 10, 1e-4f);
    Physics::ResetLayerCollisions();
}

TEST(SteeredBody, IsNotStoppedByDynamicBodies) {
    Scene s;
    GameObject* crate = MakeObject(s, "crate", Vec3(3, 0, 0), nullptr);
    AddBody(crate, Kind::Dynamic);
    AddBox(crate, Vec3(1));
    GameObject* tank = MakeObject(s, "tank", Vec3(0), nullptr);
    AddBody(tank, Kind::Kinematic);
    AddBox(tank, Vec3(1));
    s.Tick(0.02f);
    EXPECT_NEAR(tank->GetComponent<Rigidbody>()->SweepMove(Vec3(5, 0, 0)).x, 5, 1e-4f);
}

}  // namespace
