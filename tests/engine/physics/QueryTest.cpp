// Ray casts and sphere overlaps: first hit with its distance and collider, layer masks,
// triggers included or ignored.
#include "PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <optional>

using namespace engine;
using namespace physics_test;

namespace {

// Along +x from the origin: a trigger zone (layer 3), a static crate (layer 5), a
// kinematic cart (layer 6) and a ball (layer 0), one unit wide each, two apart.
class QueryScene : public ::testing::Test {
protected:
    // Layer collision settings are static, so they are reset in case another test changed them.
    // The unit boxes centred at 2, 4 and 6 have their near faces at x = 1.5, 3.5 and 5.5, and the
    // ball of radius 0.5 at 8 begins at 7.5; the expected distances in the tests below come from
    // these numbers. One step runs before any query.
    void SetUp() override {
        Physics::ResetLayerCollisions();
        Place("zone", 2, 3, Kind::Static, true);
        Place("crate", 4, 5, Kind::Static, false);
        Place("cart", 6, 6, Kind::Kinematic, false);
        // The ball gets neither a layer nor a body: the case that masks for layer 0 alone relies
        // on its staying on the default layer.
        GameObject* ball = MakeObject(s, "ball", Vec3(8, 0, 0), nullptr);
        AddSphere(ball, 0.5f);
        s.Tick(0.02f);
    }
    void Place(const char* name, float x, int layer, Kind kind, bool trigger) {
        GameObject* go = MakeObject(s, name, Vec3(x, 0, 0), nullptr);
        go->SetLayer(layer);
        AddBody(go, kind);
        AddBox(go, Vec3(1), trigger);
    }
    // Sorting makes the comparison independent of the order in which an overlap returns its
    // colliders. Duplicates are kept, so an object reported twice fails the test.
    static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject()->name());
        std::sort(out.begin(), out.end());
        return out;
    }
    Scene s;
};

// Turns a layer number into its mask bit: L(3) is 8 and L(5) is 32, so ~(L(3) | L(5)) lets through
// every layer but those two.
constexpr int L(int layer) { return 1 << layer; }

struct RayCase {
    const char* what;
    // Rays start at (originX, 0, 0) and run along +x, so a hit point's x must equal originX +
    // distance.
    float originX;
    float maxDistance;
    int mask;
    TriggerQuery triggers;
    std::optional<std::string> first;  // none: nothing is hit
    // Not read when `first` is empty, so the rows that expect a miss just put 0 here.
    float distance;
};

TEST_F(QueryScene, RaycastFindsTheFirstHitThatPassesTheFilter) {
    // The zone's face at 1.5 lies between the lengths 1.4 and 1.6, which pins the length limit
    // from both sides. In the last row the ray starts at x = 2, inside the zone's span of 1.5 to
    // 2.5; the crate's face at 3.5 is then 1.5 away.
    const RayCase cases[] = {
        {"everything", 0, Physics::kInfinity, kAllLayers, TriggerQuery::Include, "zone", 1.5f},
        {"triggers ignored", 0, Physics::kInfinity, kAllLayers, TriggerQuery::Ignore, "crate", 3.5f},
        {"zone and crate masked out", 0, Physics::kInfinity, ~(L(3) | L(5)), TriggerQuery::Include, "cart", 5.5f},
        {"only layer 0", 0, Physics::kInfinity, L(0), TriggerQuery::Include, "ball", 7.5f},
        {"a layer nobody is on", 0, Physics::kInfinity, L(7), TriggerQuery::Include, std::nullopt, 0},
        {"too short for the zone", 0, 1.4f, kAllLayers, TriggerQuery::Include, std::nullopt, 0},
        {"just long enough", 0, 1.6f, kAllLayers, TriggerQuery::Include, "zone", 1.5f},
        {"starting inside the zone skips it", 2, Physics::kInfinity, kAllLayers, TriggerQuery::Include, "crate", 1.5f},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::Raycast(Vec3(c.originX, 0, 0), Vec3(1, 0, 0), c.maxDistance, c.mask, hit, c.triggers);
        EXPECT_EQ(found, c.first.has_value());
        // The overload without a hit result must give the same answer as the one that fills it in.
        EXPECT_EQ(Physics::Raycast(Vec3(c.originX, 0, 0), Vec3(1, 0, 0), c.maxDistance, c.mask, c.triggers), found);
        // A mismatch was already recorded above; going on would read an empty optional or a hit
        // that was never filled in.
        if (!found || !c.first) continue;
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_EQ(hit.gameObject()->name(), *c.first);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.x, c.originX + c.distance, 1e-3f);
        // The face that is struck looks back at the ray's origin, hence -1 along x.
        EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    }
}

TEST_F(QueryScene, QueriesLaterInAFrameSeeWhatMovedSinceTheFirst) {
    // A post riding on the cart (a solid part of the cart's body) off the ray's line.
    GameObject* cart = s.Find("cart");
    ASSERT_NE(cart, nullptr);
    GameObject* post = s.CreateGameObject("post", cart->transform());
    post->SetLayer(6);
    // The position is in world space: the post stands 3 units to the side of the cart, so a ray at
    // z = 0 meets the cart alone and one at z = 3 meets the post alone.
    post->transform()->SetPosition(Vec3(6, 0, 3));
    AddBox(post, Vec3(1), false);
    // Packs the object and the distance in tenths into one string, so a single comparison checks
    // both: a crate hit at 3.5 gives "crate@35", and a miss gives "none".
    auto first = [](const Vec3& from, int mask) {
        RaycastHit hit;
        return Physics::Raycast(from, Vec3(1, 0, 0), 100, mask, hit, TriggerQuery::Ignore) ? hit.gameObject()->name() + "@" +
                                                                                            std::to_string(int(std::lround(hit.distance * 10)))
                                                                                      : std::string("none");
    };
    EXPECT_EQ(first(Vec3(0), L(5)), "crate@35");  // the frame's first query: everything is mirrored
    EXPECT_EQ(first(Vec3(0, 0, 3), L(6)), "post@55");
    // Moves between queries of the same frame, no step between.
    s.Find("crate")->transform()->SetPosition(Vec3(1.5f, 0, 0));
    cart->transform()->SetPosition(Vec3(9, 0, 0));  // carries the post along
    // The crate now centres on 1.5, so its near face is at 1.0; the cart and the post centre on 9,
    // with faces at 8.5. A query still using the first mirror would answer 35 and 55.
    EXPECT_EQ(first(Vec3(0), L(5)), "crate@10");
    EXPECT_EQ(first(Vec3(0), L(6)), "cart@85");
    EXPECT_EQ(first(Vec3(0, 0, 3), L(6)), "post@85");
    // The cart's own box reaches only to z = 0.5, so a small sphere at z = 3 finds the post and
    // nothing else, at its new place.
    EXPECT_EQ(Names(Physics::OverlapSphere(Vec3(9, 0, 3), 0.2f)), std::vector<std::string>{"post"});
}

TEST_F(QueryScene, QueriesLaterInAFrameSeeObjectsAddedAndBodiesGainedOrLostSinceTheFirst) {
    // Writes the body only on a hit; after a miss the caller's pointer keeps its previous value.
    auto first = [](const Vec3& from, int mask, Rigidbody** body = nullptr) {
        RaycastHit hit;
        if (!Physics::Raycast(from, Vec3(1, 0, 0), 100, mask, hit, TriggerQuery::Ignore)) return std::string("none");
        if (body) *body = hit.rigidbody();
        return hit.gameObject()->name() + "@" + std::to_string(int(std::lround(hit.distance * 10)));
    };
    EXPECT_EQ(first(Vec3(0), L(5)), "crate@35");  // the frame's full mirror
    GameObject* cart = s.Find("cart");
    GameObject* crate = s.Find("crate");

    // A shell fired between two queries: a new body with its own collider.
    GameObject* shell = MakeObject(s, "shell", Vec3(1, 0, 0), nullptr);
    shell->SetLayer(7);
    Rigidbody* shellBody = AddBody(shell, Kind::Kinematic);
    AddBox(shell, Vec3(0.5f));
    Rigidbody* hitBody = nullptr;
    // The half-unit box at x = 1 has its face at 0.75, or 7.5 tenths, and lround takes halves away
    // from zero, giving 8.
    EXPECT_EQ(first(Vec3(0), L(7), &hitBody), "shell@8");
    EXPECT_EQ(hitBody, shellBody);

    // A new part on the cart joins the cart's body and rides along with it.
    GameObject* wing = s.CreateGameObject("wing", cart->transform());
    wing->SetLayer(6);
    wing->transform()->SetPosition(Vec3(6, 0, -3));
    AddBox(wing, Vec3(1));
    EXPECT_EQ(first(Vec3(0, 0, -3), L(6), &hitBody), "wing@55");
    // The wing has no body of its own, so a hit on it must report the body of its parent, the
    // cart.
    EXPECT_EQ(hitBody, cart->GetComponent<Rigidbody>());
    cart->transform()->SetPosition(Vec3(9, 0, 0));
    EXPECT_EQ(first(Vec3(0, 0, -3), L(6)), "wing@85");

    // The static crate becomes a body: its collider, mirrored long ago, belongs to it now.
    Rigidbody* crateBody = AddBody(crate, Kind::Kinematic);
    // Cleared so that the body found for the wing cannot linger into the next check.
    hitBody = nullptr;
    EXPECT_EQ(first(Vec3(0), L(5), &hitBody), "crate@35");
    EXPECT_EQ(hitBody, crateBody);

    // The cart loses its body: its box and the wing stay where they are, static now.
    cart->GetComponent<Rigidbody>()->SetEnabled(false);
    EXPECT_EQ(first(Vec3(0, 0, -3), L(6)), "wing@85");
    EXPECT_EQ(first(Vec3(0), L(6)), "cart@85");
}

TEST_F(QueryScene, RaycastAllListsEveryHitNearestFirst) {
    std::vector<std::string> names;
    std::vector<float> distances;
    // The mask leaves out the crate. No trigger option is passed, yet the zone is expected, so
    // triggers count by default.
    for (const RaycastHit& h : Physics::RaycastAll(Vec3(0), Vec3(2, 0, 0), 100, ~L(5))) {
        names.push_back(h.gameObject()->name());
        distances.push_back(h.distance);
    }
    // Compared without sorting, because the order itself is under test.
    EXPECT_EQ(names, (std::vector<std::string>{"zone", "cart", "ball"}));
    ASSERT_EQ(distances.size(), 3u);
    // The direction has length 2; a distance counted in multiples of it would read 2.75 for the
    // cart instead of 5.5.
    EXPECT_NEAR(distances[1], 5.5f, 1e-3f) << "a direction that is not unit length still measures in world units";
}

TEST_F(QueryScene, HitOnABodyNamesItsRigidbody) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), 100, L(6), hit));
    EXPECT_EQ(hit.rigidbody(), s.Find("cart")->GetComponent<Rigidbody>());
    // The same `hit` is used again on purpose: the second cast must replace the cart's body with
    // null, since the static crate has none.
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), 100, L(5), hit));
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

struct OverlapCase {
    const char* what;
    float centerX, centerY, radius;
    int mask;
    TriggerQuery triggers;
    std::vector<std::string> found;  // sorted
};

TEST_F(QueryScene, OverlapSphereFindsWhatTouchesItThroughTheFilter) {
    // A sphere of radius 0.6 at x = 5 spans 4.4 to 5.6 and so reaches the crate's end at 4.5 and
    // the cart's start at 5.5, while 0.45 spans 4.55 to 5.45 and reaches neither. The point (8.4,
    // 0.4) is about 0.57 from the ball's centre; less the radius 0.05 that is still over 0.5, so a
    // test against bounds alone would wrongly report the ball.
    const OverlapCase cases[] = {
        {"between crate and cart", 5, 0, 0.6f, kAllLayers, TriggerQuery::Include, {"cart", "crate"}},
        {"crate's layer only", 5, 0, 0.6f, L(5), TriggerQuery::Include, {"crate"}},
        {"cart's layer only", 5, 0, 0.6f, L(6), TriggerQuery::Include, {"cart"}},
        {"not quite touching", 5, 0, 0.45f, kAllLayers, TriggerQuery::Include, {}},
        {"inside the zone", 2, 0, 0.1f, kAllLayers, TriggerQuery::Include, {"zone"}},
        {"inside the zone, triggers ignored", 2, 0, 0.1f, kAllLayers, TriggerQuery::Ignore, {}},
        {"just inside the ball's rim", 8.4f, 0, 0.05f, kAllLayers, TriggerQuery::Include, {"ball"}},
        {"in the ball's bounds, off the ball", 8.4f, 0.4f, 0.05f, kAllLayers, TriggerQuery::Include, {}},
        {"everything", 5, 0, 4, kAllLayers, TriggerQuery::Include, {"ball", "cart", "crate", "zone"}},
        {"everything but the zone", 5, 0, 4, ~L(3), TriggerQuery::Include, {"ball", "cart", "crate"}},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Names(Physics::OverlapSphere(Vec3(c.centerX, c.centerY, 0), c.radius, c.mask, c.triggers)), c.found);
    }
}

TEST_F(QueryScene, QueriesSeeObjectsMovedSinceTheLastStep) {
    s.Find("crate")->transform()->SetPosition(Vec3(0, 0, 10));
    RaycastHit hit;
    // Both layers are in the mask, so a crate still taken to be at its old place would be the
    // nearer hit, at 3.5, and win over the cart.
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), 100, L(5) | L(6), hit));
    EXPECT_EQ(hit.gameObject()->name(), "cart");
    EXPECT_EQ(Names(Physics::OverlapSphere(Vec3(0, 0, 10), 0.2f)), (std::vector<std::string>{"crate"}));
}

}  // namespace
