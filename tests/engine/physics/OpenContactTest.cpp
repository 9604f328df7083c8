// Open contacts when one side goes away: the side that stays hears the exit at once, with
// the leaving collider; the side that leaves hears nothing; a deactivated object that
// comes back gets fresh enters.
#include "PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace engine;
using namespace physics_test;

namespace {

// Destroy takes effect at the end of a frame, while the other three act within the call. The tests
// rely on that difference.
enum class Removal { Deactivate, Destroy, DestroyImmediate, DisableCollider };
// Body is the tank with its kinematic rigidbody. Static is the wall, which has a collider but no
// rigidbody.
enum class Leaver { Body, Static };

const char* Name(Removal r) {
    switch (r) {
    case Removal::Deactivate: return "Deactivate";
    case Removal::Destroy: return "Destroy";
    case Removal::DestroyImmediate: return "DestroyImmediate";
    case Removal::DisableCollider: return "DisableCollider";
    }
    // Reached only for a value outside the enum, since each named case returns above.
    return "";
}

using Param = std::tuple<bool /*trigger*/, Removal, Leaver>;

// Starts each test with one contact already open between wall and tank and an empty log, so
// whatever is logged later comes from the removal under test. The parameters choose trigger or
// collision, the way of removal and which side goes away.
class GoneWithOpenContact : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        const bool trigger = std::get<0>(GetParam());
        wall = MakeObject(s, "wall", Vec3(0), &log);
        wallBox = AddBox(wall, Vec3(2), trigger);
        // Overlapping the wall by a tenth: a collision or a trigger contact from the start.
        tank = MakeObject(s, "tank", Vec3(1.4f, 0, 0), &log);
        AddBody(tank, Kind::Kinematic);
        // This box spans x from 0.9 to 1.9, and the wall's box ends at x = 1. That leaves the
        // overlap of 0.1.
        tankBox = AddBox(tank, Vec3(1));
        Steps(s, 2);
        const std::string kind = trigger ? "trigger" : "collision";
        enter = kind + "+";
        exit = kind + "-";
        // Both sides must have heard the enter. The lists are sorted because the order in which
        // the two sides are told is not part of what is tested.
        ASSERT_EQ(Sorted(log), Sorted({"tank " + enter + " wall", "wall " + enter + " tank"}));
        log.clear();
    }
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    GameObject* leaving() const { return std::get<2>(GetParam()) == Leaver::Body ? tank : wall; }
    GameObject* staying() const { return std::get<2>(GetParam()) == Leaver::Body ? wall : tank; }
    Collider* leavingCollider() const { return std::get<2>(GetParam()) == Leaver::Body ? tankBox : wallBox; }

    // Declared before the scene so that it is destroyed after it: the recorders in the scene hold
    // a raw pointer to this vector.
    std::vector<std::string> log;
    Scene s;
    GameObject* wall = nullptr;
    GameObject* tank = nullptr;
    BoxCollider* wallBox = nullptr;
    BoxCollider* tankBox = nullptr;
    std::string enter, exit;
};

TEST_P(GoneWithOpenContact, OnlyTheStayingSideHearsTheExitOnce) {
    const Removal removal = std::get<1>(GetParam());
    // The names are copied up front because the leaving object no longer exists after an immediate
    // destroy, and leaving() would then return a dangling pointer.
    const std::string stayName = staying()->name(), leaveName = leaving()->name();
    const std::string expectedExit = stayName + " " + exit + " " + leaveName;
    switch (removal) {
    case Removal::Deactivate:
        leaving()->SetActive(false);
        EXPECT_EQ(log, std::vector<std::string>{expectedExit}) << "told at once, not at the next step";
        break;
    case Removal::DisableCollider:
        leavingCollider()->SetEnabled(false);
        EXPECT_EQ(log, std::vector<std::string>{expectedExit}) << "told at once, not at the next step";
        break;
    case Removal::DestroyImmediate:
        s.DestroyImmediate(leaving());
        EXPECT_EQ(log, std::vector<std::string>{expectedExit}) << "told at once, not at the next step";
        break;
    case Removal::Destroy:
        s.Destroy(leaving());
        EXPECT_TRUE(log.empty()) << "the object is still there until the end of the frame";
        s.Tick(0.02f);  // destroyed at the end of this frame
        EXPECT_EQ(log, std::vector<std::string>{expectedExit});
        break;
    }
    // Dropping the expected exit lets the next three steps show that it is not sent a second time.
    log.clear();
    Steps(s, 3);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // log.
    EXPECT_TRUE(log.empty()) << log.front();

    // Only these two removals can be undone. After a destroy there is nothing left to bring back.
    if (removal == Removal::Deactivate || removal == Removal::DisableCollider) {
        if (removal == Removal::Deactivate) leaving()->SetActive(true);
        else leavingCollider()->SetEnabled(true);
        Steps(s, 2);
        EXPECT_EQ(Sorted(log), Sorted({"tank " + enter + " wall", "wall " + enter + " tank"})) << "a fresh contact";
    }
}

TEST_P(GoneWithOpenContact, CountsNoOpenContactAfterwards) {
    const Removal removal = std::get<1>(GetParam());
    auto& world = s.GetSystem<PhysicsWorld>();
    // The pair counts as one contact, although each of its two sides received its own enter.
    EXPECT_EQ(world.OpenContactCount(), 1u);
    switch (removal) {
    case Removal::Deactivate: leaving()->SetActive(false); break;
    case Removal::DisableCollider: leavingCollider()->SetEnabled(false); break;
    case Removal::DestroyImmediate: s.DestroyImmediate(leaving()); break;
    case Removal::Destroy: s.Destroy(leaving()); break;
    }
    // Gives the deferred Destroy a frame end to take effect before the count is read. The other
    // removals have already acted by then.
    Steps(s, 2);
    EXPECT_EQ(world.OpenContactCount(), 0u);
}

// Two contact kinds, four removals and two leavers give 16 cases for each test.
INSTANTIATE_TEST_SUITE_P(Contacts, GoneWithOpenContact,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(Removal::Deactivate, Removal::Destroy, Removal::DestroyImmediate,
                                                              Removal::DisableCollider),
                                            ::testing::Values(Leaver::Body, Leaver::Static)),
                         [](const auto& info) {
                             // Builds names such as TriggerDestroyImmediateBody. GoogleTest
                             // requires them to be unique and free of spaces and punctuation,
                             // hence the plain joining of words.
                             return std::string(std::get<0>(info.param) ? "Trigger" : "Collision") + Name(std::get<1>(info.param)) +
                                    (std::get<2>(info.param) == Leaver::Body ? "Body" : "Static");
                         });

// A callback that destroys the other side mid-dispatch must not deliver anything to it
// afterwards, nor crash on it.
struct DestroyOtherOnEnter : Component {
    // The other object is gone when this returns, so the code that dispatched the event cannot use
    // its collider, body or components afterwards.
    void OnTriggerEnter(Collider* other) override { scene()->DestroyImmediate(other->gameObject()); }
};

TEST(OpenContact, DestroyedInsideTheEnterCallbackHearsNothingMore) {
    std::vector<std::string> log;
    Scene s;
    // The zone gets no recorder, so every line in the log was written by the bullet.
    GameObject* zone = MakeObject(s, "zone", Vec3(0), nullptr);
    AddBox(zone, Vec3(2), true);
    zone->AddComponent<DestroyOtherOnEnter>();
    // A sphere of radius 0.2 at x = 0.5 lies fully inside the zone, which reaches to x = 1, so the
    // contact opens without any movement.
    GameObject* bullet = MakeObject(s, "bullet", Vec3(0.5f, 0, 0), &log);
    AddBody(bullet, Kind::Kinematic);
    AddSphere(bullet, 0.2f);
    Steps(s, 3);
    EXPECT_EQ(s.GetSystem<PhysicsWorld>().OpenContactCount(), 0u);
    // An empty log passes too: whether the bullet hears its own enter depends on which side is
    // told first. Any other line, such as an exit, fails.
    for (const std::string& line : log) EXPECT_EQ(line, "bullet trigger+ zone") << "nothing after its own enter";
}

}  // namespace
