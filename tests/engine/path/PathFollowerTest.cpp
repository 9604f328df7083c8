/*
 * Drives a follower along a path with fixed scene ticks and compares its position, facing and
 * travelled distance with values worked out from speed and time. The follower is attached with
 * SetPath after its end mode is chosen, and moves only while the scene ticks. Later tests change
 * or destroy the path under a moving follower, and the last one builds both components from a
 * template instead of code.
 */
#include "engine/path/PathFollower.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/path/PathTypes.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kDt = 0.02f;

struct FollowerFixture : ::testing::Test {
    Scene scene;
    BezierPath* path = nullptr;
    PathFollower* follower = nullptr;
    void SetUp() override {
        path = scene.CreateGameObject("Route")->AddComponent<BezierPath>();
        path->SetPoints({{0, 0, 0}, {10, 0, 0}});  // 10 units along +X
        follower = scene.CreateGameObject("Mover")->AddComponent<PathFollower>();
        // At 5 units per second a 0.02 second frame moves it 0.1 units, so one second covers half
        // the route.
        follower->speed = 5;
    }
    void Run(float seconds) {
        // Rounds to the nearest frame count. The float division may land just under a whole
        // number, and plain truncation would then drop a frame.
        const int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) scene.Tick(kDt);
    }
    float X() const { return follower->transform()->position().x; }
};

}  // namespace

TEST_F(FollowerFixture, EndModesAfterThreeSeconds) {
    // 15 units travelled on a 10-unit route.
    struct Case { EndOfPathMode mode; float x; bool reachedEnd; };
    // Loop gives 15 - 10 = 5 and Reverse gives 20 - 15 = 5, so those two agree in position here.
    // Only Stop stays at the end and reports having reached it.
    const Case cases[] = {
        {EndOfPathMode::Loop, 5, false},
        {EndOfPathMode::Reverse, 5, false},
        {EndOfPathMode::Stop, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.mode));
        follower->endOfPathMode = c.mode;
        // The same follower serves all cases. Setting the path again has to put it back at the
        // start, which the check before running confirms.
        follower->SetPath(path);
        EXPECT_NEAR(X(), 0.f, 1e-4f);
        Run(3);
        EXPECT_NEAR(X(), c.x, 0.05f);
        EXPECT_EQ(follower->reachedEnd(), c.reachedEnd);
    }
}

TEST_F(FollowerFixture, FacesTheWayItTravelsOnTheWayBack) {
    follower->endOfPathMode = EndOfPathMode::Reverse;
    follower->SetPath(path);
    Run(1);
    EXPECT_NEAR(follower->transform()->forward().x, 1.f, 1e-3f);
    // Three seconds in total make 15 units, which is 5 units into the return leg, so the facing
    // must have flipped to -X.
    Run(2);  // on the leg back toward the start
    EXPECT_NEAR(follower->transform()->forward().x, -1.f, 1e-3f);
}

TEST_F(FollowerFixture, ReattachesWhenThePathChanges) {
    follower->endOfPathMode = EndOfPathMode::Stop;
    follower->SetPath(path);
    Run(1);  // at x = 5
    // The route now starts 3 units further back: the follower stays where it is and its
    // distance becomes 8.
    path->SetPoints({{-3, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(follower->distanceTravelled, 8.f, 0.05f);
    EXPECT_NEAR(X(), 5.f, 0.05f);
}

TEST_F(FollowerFixture, StopsWhenThePathIsDestroyed) {
    follower->SetPath(path);
    Run(1);
    scene.Destroy(path->gameObject());
    scene.Tick(kDt);  // gone at the end of this frame
    const float x = X();
    Run(1);
    // The follower's reference reads as empty once the path is gone, and the mover keeps its last
    // position instead of jumping elsewhere.
    EXPECT_FALSE(follower->path);
    EXPECT_FLOAT_EQ(X(), x);
}

TEST(PathTemplates, FollowerAndPathFromATemplate) {
    // The template names its component types as strings, so the path types are registered before
    // it is read and instantiated.
    RegisterPathTypes(TypeRegistry::Instance());
    Scene scene;
    auto tpl = Template::FromJson("Test/PathFollow", Json::parse(R"({
        "name": "Root",
        "children": [
          { "name": "Route", "components": [ { "type": "BezierPath", "closed": true } ],
            "children": [ { "name": "A", "position": [0,0,0] }, { "name": "B", "position": [10,0,0] },
                          { "name": "C", "position": [10,0,10] }, { "name": "D", "position": [0,0,10] } ] },
          { "name": "Cart", "components": [ { "type": "PathFollower", "path": "Route", "speed": 4,
                                                "endOfPathMode": "Reverse" } ] }
        ] })"));
    GameObject* root = Instantiate(tpl);
    ASSERT_NE(root, nullptr);
    auto* cart = root->transform()->Find("Cart")->gameObject()->GetComponent<PathFollower>();
    ASSERT_NE(cart, nullptr);
    ASSERT_TRUE(cart->path);
    EXPECT_EQ(cart->endOfPathMode, EndOfPathMode::Reverse);
    EXPECT_TRUE(cart->path->closed);
    // The JSON lists no points for the path: its four child objects become the anchors.
    EXPECT_EQ(cart->path->anchorCount(), 4);
    // A single tick of 0.25 seconds at speed 4 travels exactly 1 unit, the distance used for the
    // position check below.
    scene.Tick(0.25f);
    EXPECT_NEAR(cart->distanceTravelled, 1.f, 1e-4f);
    EXPECT_NEAR(glm::length(cart->transform()->position() - cart->path->GetPointAtDistance(1)), 0.f, 1e-3f);
}
