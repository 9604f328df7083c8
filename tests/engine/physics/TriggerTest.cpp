// Trigger enter/exit: once per pair, to both sides, for every kind of trigger the game uses.
#include "PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using namespace physics_test;

namespace {

// One row of the table: how the mover and the zone are built and which enter messages must appear.
// An entry reads receiver, event, other object; the exits are derived from it by ExitsOf.
struct PassCase {
    const char* name;
    Kind moverKind;
    bool moverTrigger;
    bool sensorOnChild;  // the mover's collider sits on a child object named "sensor"
    Kind zoneKind;
    bool zoneTrigger;
    std::vector<std::string> enters;  // sorted
    bool dynamicByNode = false;       // a dynamic mover moved by its node, not its velocity
};

// Takes its argument by value, so the caller's log keeps its order. Sorting is needed because the
// order of messages within a step is not part of what is tested.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Turns "zone trigger+ mover" into "zone trigger- mover" for each entry. Every entry must contain
// a '+': without one, find returns npos and replace throws.
std::vector<std::string> ExitsOf(const std::vector<std::string>& enters) {
    std::vector<std::string> out;
    for (auto s : enters) {
        s.replace(s.find('+'), 1, "-");
        out.push_back(s);
    }
    return Sorted(out);
}

class TriggerPass : public ::testing::TestWithParam<PassCase> {};

// The mover crosses the zone from x = -4 to x = +4, a quarter unit per step, entering and
// leaving exactly once.
TEST_P(TriggerPass, EntersAndExitsOnceOnBothSides) {
    const PassCase& c = GetParam();
    std::vector<std::string> log;
    Scene s;
    GameObject* zone = MakeObject(s, "zone", Vec3(0), &log);
    AddBody(zone, c.zoneKind);
    AddBox(zone, Vec3(2), c.zoneTrigger);

    GameObject* mover = MakeObject(s, "mover", Vec3(-4, 0, 0), &log);
    Rigidbody* rb = AddBody(mover, c.moverKind);
    // With the sensor on a child, the collider and the body sit on different objects. Both of them
    // are expected to hear of the zone, while the zone is told the name of the child that holds
    // the collider.
    GameObject* holder = c.sensorOnChild ? MakeObject(s, "sensor", Vec3(-4, 0, 0), &log, mover->transform()) : mover;
    AddSphere(holder, 0.5f, c.moverTrigger);
    // Only a dynamic mover can be left to its velocity. 12.5 units per second over a step of 0.02
    // is 0.25, the same stride as the move by node, so both kinds share one set of step counts.
    const bool byNode = c.moverKind != Kind::Dynamic || c.dynamicByNode;
    if (!byNode) rb->SetVelocity(Vec3(12.5f, 0, 0));

    auto advance = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            // Moved before the tick, so that this very step sees the new position.
            if (byNode) mover->transform()->Translate(Vec3(0.25f, 0, 0), true);
            s.Tick(0.02f);
        }
    };
    advance(16);  // centre at x = 0: deep inside
    EXPECT_EQ(Sorted(log), c.enters);
    // After this the log may hold exits only; an enter repeated on the way out would fail the last
    // comparison.
    log.clear();
    advance(16);  // x = 4: well clear
    // The zone reaches 1 unit from its centre and the sphere adds 0.5, so contact lasts from about
    // x = -1.5 to 1.5. The tolerance leaves room for movement by velocity.
    EXPECT_NEAR(mover->transform()->position().x, 4.f, 0.05f);
    EXPECT_EQ(Sorted(log), ExitsOf(c.enters));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TriggerPass,
    ::testing::Values(
        PassCase{"KinematicSensorPassesStaticWall", Kind::Kinematic, true, false, Kind::Static, false,
                 {"mover trigger+ zone", "zone trigger+ mover"}},
        PassCase{"KinematicBodyThroughStaticZone", Kind::Kinematic, false, false, Kind::Static, true,
                 {"mover trigger+ zone", "zone trigger+ mover"}},
        PassCase{"MovedStaticTriggerMeetsStaticCollider", Kind::Static, true, false, Kind::Static, false,
                 {"mover trigger+ zone", "zone trigger+ mover"}},
        PassCase{"StaticSensorMeetsStaticZone", Kind::Static, true, false, Kind::Static, true,
                 {"mover trigger+ zone", "zone trigger+ mover"}},
        PassCase{"DynamicBodyThroughStaticZone", Kind::Dynamic, false, false, Kind::Static, true,
                 {"mover trigger+ zone", "zone trigger+ mover"}},
        PassCase{"DynamicBodyMovedByNodeThroughStaticZone", Kind::Dynamic, false, false, Kind::Static, true,
                 {"mover trigger+ zone", "zone trigger+ mover"}, true},
        PassCase{"DynamicSensorMovedByNodePassesStaticWall", Kind::Dynamic, true, false, Kind::Static, false,
                 {"mover trigger+ zone", "zone trigger+ mover"}, true},
        PassCase{"SensorOnChildTellsChildAndBody", Kind::Kinematic, true, true, Kind::Static, false,
                 {"mover trigger+ zone", "sensor trigger+ zone", "zone trigger+ sensor"}},
        PassCase{"KinematicSensorPassesKinematicBody", Kind::Kinematic, true, false, Kind::Kinematic, false,
                 {"mover trigger+ zone", "zone trigger+ mover"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The box lies wholly within the child's sphere of radius 3 from the first step on, but both
// belong to the tank's body, so five steps must log nothing.
TEST(Trigger, OwnBodyNeverTriggersItsOwnSensor) {
    std::vector<std::string> log;
    Scene s;
    GameObject* tank = MakeObject(s, "tank", Vec3(0), &log);
    AddBody(tank, Kind::Dynamic);
    AddBox(tank, Vec3(1));
    GameObject* range = MakeObject(s, "range", Vec3(0), &log, tank->transform());
    AddSphere(range, 3, true);
    Steps(s, 5);
    // The message is built only when the check fails, so front() is never called on an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST(Trigger, ToggledIsTriggerTurnsTheContactIntoACollision) {
    std::vector<std::string> log;
    Scene s;
    GameObject* zone = MakeObject(s, "zone", Vec3(0), &log);
    BoxCollider* box = AddBox(zone, Vec3(2), true);
    GameObject* mover = MakeObject(s, "mover", Vec3(0.5f, 0, 0), &log);
    AddBody(mover, Kind::Kinematic);
    AddBox(mover, Vec3(1));
    Steps(s, 2);
    EXPECT_EQ(Sorted(log), (std::vector<std::string>{"mover trigger+ zone", "zone trigger+ mover"}));
    log.clear();
    // Nothing moves here: the mover spans x = 0 to 1 inside the zone's -1 to 1 throughout.
    // Changing the flag alone must end the trigger contact and begin a collision, with both
    // messages sent to each side.
    box->isTrigger = false;
    Steps(s, 2);
    EXPECT_EQ(Sorted(log), (std::vector<std::string>{"mover collision+ zone", "mover trigger- zone", "zone collision+ mover",
                                                     "zone trigger- mover"}));
}

}  // namespace

// Two static colliders that overlap from the start (a zone laid over a wall) touch once,
// stay in contact while nothing moves, and part when code moves or resizes one of them.
TEST(Trigger, StaticPairKeepsItsStateUntilOneMovesOrChanges) {
    std::vector<std::string> log;
    Scene s;
    GameObject* zone = MakeObject(s, "zone", Vec3(0), &log);
    AddBox(zone, Vec3(4), true);
    GameObject* wall = MakeObject(s, "wall", Vec3(2.5f, 0, 0), &log);
    BoxCollider* wallBox = AddBox(wall, Vec3(2));
    // The zone ends at x = 2 and the wall begins at 1.5, so they overlap from the start. Ten steps
    // show that a resting pair is reported once, not every step.
    Steps(s, 10);
    EXPECT_EQ(Sorted(log), (std::vector<std::string>{"wall trigger+ zone", "zone trigger+ wall"}));
    log.clear();
    wallBox->size = Vec3(0.5f);  // now from x = 2.25: clear of the zone
    Steps(s, 1);
    EXPECT_EQ(Sorted(log), (std::vector<std::string>{"wall trigger- zone", "zone trigger- wall"}));
    log.clear();
    // The shrunken wall now spans 1.25 to 1.75, inside the zone again, so the same pair must be
    // able to enter a second time.
    wall->transform()->SetPosition(Vec3(1.5f, 0, 0));
    Steps(s, 5);
    EXPECT_EQ(Sorted(log), (std::vector<std::string>{"wall trigger+ zone", "zone trigger+ wall"}));
    log.clear();
    wall->transform()->SetPosition(Vec3(9, 0, 0));
    Steps(s, 1);
    EXPECT_EQ(Sorted(log), (std::vector<std::string>{"wall trigger- zone", "zone trigger- wall"}));
}
