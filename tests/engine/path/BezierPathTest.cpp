/*
 * Exercises a path component through its public queries: length, point, direction and rotation at
 * a distance, and the closest distance to a probe. One fixture sets its anchors with SetPoints,
 * the other lets child objects serve as anchors, so both ways of supplying them are covered.
 * Distances outside the route are folded back according to the end mode. The remaining tests count
 * change notifications, where direct edits report at once and a moved child is looked for after a
 * scene tick.
 */
#include "engine/path/BezierPath.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A straight route along +X from 0 to 10 through three anchors.
struct StraightPath : ::testing::Test {
    Scene scene;
    BezierPath* path = nullptr;
    void SetUp() override {
        path = scene.CreateGameObject("Route")->AddComponent<BezierPath>();
        // The anchors are unevenly spaced, 4 and then 6 units apart, so a mix-up between curve
        // parameter and travelled distance would show in the results.
        path->SetPoints({{0, 0, 0}, {4, 0, 0}, {10, 0, 0}});
    }
};

// An 8-anchor closed route on a circle of radius 10 around (5, 0, 5), anchors as children.
struct CirclePath : ::testing::Test {
    static constexpr float kRadius = 10;
    static constexpr int kAnchors = 8;
    Scene scene;
    BezierPath* path = nullptr;
    Vec3 centre{5, 0, 5};
    void SetUp() override {
        GameObject* go = scene.CreateGameObject("Loop");
        go->transform()->SetPosition(centre);
        path = go->AddComponent<BezierPath>();
        path->closed = true;
        for (int i = 0; i < kAnchors; ++i) {
            // Anchors sit 45 degrees apart. Child 2, for example, is at a quarter turn, which is
            // local (0, 0, 10).
            const float a = 2 * math::kPi * static_cast<float>(i) / kAnchors;
            GameObject* c = scene.CreateGameObject("P" + std::to_string(i), go->transform());
            c->transform()->SetLocalPosition({kRadius * std::cos(a), 0, kRadius * std::sin(a)});
        }
    }
    // With an r other than kRadius the point lies on the same ray from the centre but off the
    // route, which makes it a probe whose closest angle is known.
    Vec3 OnCircle(float angle, float r = kRadius) const { return centre + Vec3(r * std::cos(angle), 0, r * std::sin(angle)); }
};

}  // namespace

TEST_F(StraightPath, LengthAndPointsAtDistance) {
    EXPECT_NEAR(path->length(), 10.f, 1e-3f);
    struct Case { float distance; float x; };
    // Covers both ends, the inside of each segment (2.5 and 7.25) and the joint at the middle
    // anchor (4).
    const Case cases[] = {{0, 0}, {2.5f, 2.5f}, {4, 4}, {7.25f, 7.25f}, {10, 10}};
    for (const Case& c : cases) ExpectNear(path->GetPointAtDistance(c.distance, EndOfPathMode::Stop), {c.x, 0, 0}, 2e-3f);
    ExpectNear(path->GetDirectionAtDistance(5), {1, 0, 0}, 1e-3f);
    // Looking along +X is a yaw of 90 degrees.
    EXPECT_NEAR(math::ToEuler(path->GetRotationAtDistance(5)).y, 90.f, 0.1f);
}

TEST_F(StraightPath, ClosestDistanceProjectsOntoTheLine) {
    struct Case { Vec3 point; float expected; };
    const Case cases[] = {
        {{7, 3, 0}, 7},      // beside the route
        {{2, 0, -5}, 2},
        {{-4, 1, 0}, 0},     // before the start
        {{15, 0, 2}, 10},    // past the end
    };
    for (const Case& c : cases) EXPECT_NEAR(path->GetClosestDistanceAlongPath(c.point), c.expected, 2e-3f);
    ExpectNear(path->GetClosestPointOnPath({7, 3, 0}), {7, 0, 0}, 2e-3f);
}

TEST_F(StraightPath, EndOfPathModes) {
    struct Case { float distance; EndOfPathMode mode; float x; };
    // The route is 10 long. Loop wraps by 10: 14 becomes 4 and -3 becomes 7. Reverse repeats every
    // 20 and mirrors the second half: 14 gives 20 - 14 = 6, 27 gives 27 - 20 = 7, and 33 gives 13,
    // then 20 - 13 = 7. Stop clamps to 0 or 10.
    const Case cases[] = {
        {14, EndOfPathMode::Loop, 4},     {14, EndOfPathMode::Reverse, 6},    {14, EndOfPathMode::Stop, 10},
        {-3, EndOfPathMode::Loop, 7},     {-3, EndOfPathMode::Reverse, 3},    {-3, EndOfPathMode::Stop, 0},
        {27, EndOfPathMode::Loop, 7},     {27, EndOfPathMode::Reverse, 7},    {33, EndOfPathMode::Reverse, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " mode " << EnumName(c.mode));
        ExpectNear(path->GetPointAtDistance(c.distance, c.mode), {c.x, 0, 0}, 2e-3f);
    }
}

TEST(FoldPathDistance, ReportsTheBackwardLeg) {
    bool back = false;
    // 15 lies on the way back, at 20 - 15 = 5. 25 is 5 into the next round trip, going forward
    // again. The position is the same, so only the flag tells the legs apart, and the second call
    // has to write false over the true left by the first.
    EXPECT_FLOAT_EQ(FoldPathDistance(15, 10, EndOfPathMode::Reverse, &back), 5);
    EXPECT_TRUE(back);
    EXPECT_FLOAT_EQ(FoldPathDistance(25, 10, EndOfPathMode::Reverse, &back), 5);
    EXPECT_FALSE(back);
    // A zero length must give 0, since wrapping by it would have no valid result. The flag pointer
    // is left out here, so it is optional.
    EXPECT_FLOAT_EQ(FoldPathDistance(3, 0, EndOfPathMode::Loop), 0);  // an empty route
}

TEST_F(CirclePath, StaysOnTheCircle) {
    // The tolerance is one percent of the circumference, about 0.63 units, because cubic segments
    // only approximate a circle.
    EXPECT_NEAR(path->length(), 2 * math::kPi * kRadius, 0.01f * 2 * math::kPi * kRadius);
    for (const Vec3& p : path->Polyline()) EXPECT_NEAR(glm::length(p - centre), kRadius, 0.005f * kRadius);
    // Closed: the end meets the start.
    ExpectNear(path->GetPointAtDistance(path->length(), EndOfPathMode::Stop), path->GetPointAtDistance(0), 1e-3f);
}

TEST_F(CirclePath, ClosestDistanceFollowsTheAngle) {
    const float len = path->length();
    // Starts below every valid distance so that the first comparison passes. The angles rise and
    // keep clear of the seam at 0, where the distance would jump between 0 and the full length.
    float previous = -1;
    for (float angle : {0.3f, 1.2f, 2.9f, 4.4f, 6.0f}) {
        SCOPED_TRACE(angle);
        const float outside = path->GetClosestDistanceAlongPath(OnCircle(angle, 13));
        const float inside = path->GetClosestDistanceAlongPath(OnCircle(angle, 4));
        // Roughly the arc fraction (the route is only nearly a circle)...
        EXPECT_NEAR(outside, angle / (2 * math::kPi) * len, 0.01f * len);
        EXPECT_GT(outside, previous);
        previous = outside;
        // ...and exactly where the probe points, from either side.
        for (float d : {outside, inside}) {
            const Vec3 p = path->GetPointAtDistance(d) - centre;
            // atan2 answers in the range -pi to pi, while the probe angles run from 0 to 2 pi. An
            // angle of 4.4 comes back as about -1.88 and needs the full turn added before
            // comparing.
            float a = std::atan2(p.z, p.x);
            if (a < 0) a += 2 * math::kPi;
            EXPECT_NEAR(a, angle, 0.02f);
        }
    }
}

TEST_F(CirclePath, DirectionIsTangent) {
    const float len = path->length();
    for (float f : {0.1f, 0.37f, 0.8f}) {
        const Vec3 p = path->GetPointAtDistance(f * len);
        const Vec3 d = path->GetDirectionAtDistance(f * len);
        EXPECT_NEAR(glm::length(d), 1.f, 1e-4f);
        // A tangent is at right angles to the radius, so the dot product is near zero. The 0.05
        // allows a deviation of about 3 degrees.
        EXPECT_NEAR(glm::dot(d, glm::normalize(p - centre)), 0.f, 0.05f);
    }
}

TEST_F(CirclePath, MovesWithItsObject) {
    const Vec3 before = path->GetPointAtDistance(3);
    path->transform()->SetPosition(centre + Vec3(0, 2, 100));
    ExpectNear(path->GetPointAtDistance(3), before + Vec3(0, 2, 100), 1e-3f);
}

TEST_F(CirclePath, MovingAChildAnchorNotifiesOnce) {
    int calls = 0;
    path->AddChangedListener([&] { ++calls; });
    // The result is dropped on purpose: the count of 0 below covers both asking for the length and
    // a frame in which no anchor moved.
    path->length();
    scene.Tick(0.02f);
    EXPECT_EQ(calls, 0);  // nothing moved
    // Pushes this anchor from 10 to 15 units out. The second tick shows that one move is reported
    // once and not again on every later frame.
    path->transform()->GetChild(2)->SetLocalPosition({0, 0, 15});
    scene.Tick(0.02f);
    scene.Tick(0.02f);
    EXPECT_EQ(calls, 1);
    // Moving the whole route is not a change of shape.
    path->transform()->SetPosition({50, 0, 0});
    scene.Tick(0.02f);
    EXPECT_EQ(calls, 1);
}

TEST_F(StraightPath, EditsNotifyListenersUntilRemoved) {
    int a = 0, b = 0;
    const int ida = path->AddChangedListener([&] { ++a; });
    path->AddChangedListener([&] { ++b; });
    // No scene tick follows, so the listeners must have been called by the time SetPoints returns.
    path->SetPoints({{0, 0, 0}, {0, 0, 20}});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_NEAR(path->length(), 20.f, 1e-3f);
    path->RemoveChangedListener(ida);
    // Only the second listener is left, so its count reaches 2 while the first stays at 1. Closing
    // the route counts as a change of shape.
    path->SetClosed(true);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(StraightPath, ListenerMayRemoveItselfWhileNotified) {
    int calls = 0;
    int id = 0;
    // The id is captured by reference because it is known only after AddChangedListener returns. A
    // copy would still hold 0 and remove the wrong listener. Removal happens while the path is
    // notifying, so that loop has to cope with its list changing.
    id = path->AddChangedListener([&] {
        ++calls;
        path->RemoveChangedListener(id);
    });
    path->SetPoints({{0, 0, 0}, {1, 0, 0}});
    path->SetPoints({{0, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(calls, 1);
}

TEST(BezierPathDegenerate, FewAnchors) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("Empty");
    go->transform()->SetPosition({1, 2, 3});
    auto* path = go->AddComponent<BezierPath>();
    // Without anchors the length is 0 and any distance yields the object's own position. A single
    // anchor works the same way but adds its local offset: (1, 2, 3) + (1, 0, 0) = (2, 2, 3).
    EXPECT_EQ(path->length(), 0.f);
    ExpectNear(path->GetPointAtDistance(5), {1, 2, 3}, 1e-5f);
    EXPECT_EQ(path->GetClosestDistanceAlongPath({9, 9, 9}), 0.f);
    path->SetPoints({{1, 0, 0}});
    ExpectNear(path->GetPointAtDistance(5), {2, 2, 3}, 1e-5f);
    EXPECT_EQ(path->segmentCount(), 0);
}
