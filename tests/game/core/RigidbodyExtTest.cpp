/*
 * Checks the explosion push by applying it to a free body, running one physics step and reading
 * the velocity gained. The push works in the x-y plane and fades linearly to zero at the radius,
 * while uplift adds a separate upward force. Each case gets its own scene, so no body affects
 * another.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "game/core/RigidbodyExt.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

struct BlastCase {
    const char* what;
    Vec3 body, origin;
    float force, radius, uplift;
    bool explosion;
    Vec3 expectedForce;
};

// The force shows as the velocity a free body of mass 2 gains over one physics step.
TEST(RigidbodyExt, AddExplosionForce2PushesAwayAcrossAndUp) {
    // Body (3, 4, 0) is 5 away with radius 10, so half of 100 acts along (0.6, 0.8), giving (30,
    // 40). An uplift of 2 adds 100 x (1 - 2 / 10) = 80 to y. For (-4, 0, 3) the z offset still
    // counts in the distance of 5, giving 50 x -0.8 = -40, but it gets no push of its own.
    const BlastCase cases[] = {
        {"half way out: half the force, away from the centre", {3, 4, 0}, {0, 0, 0}, 100, 10, 0, false, {30, 40, 0}},
        {"the centre may be anywhere", {4, 5, 7}, {1, 1, 7}, 100, 10, 0, false, {30, 40, 0}},
        {"below and to the left", {-3, -4, 0}, {0, 0, 0}, 100, 10, 0, false, {-30, -40, 0}},
        {"no push along z", {-4, 0, 3}, {0, 0, 0}, 100, 10, 0, false, {-40, 0, 0}},
        {"straight along z: nothing", {0, 0, 5}, {0, 0, 0}, 100, 10, 0, false, {0, 0, 0}},
        {"uplift adds force x (1 - uplift / radius) upward", {3, 4, 0}, {0, 0, 0}, 100, 10, 2, false, {30, 120, 0}},
        {"the flag changes nothing", {3, 4, 0}, {0, 0, 0}, 100, 10, 0, true, {30, 40, 0}},
        {"beyond the radius: not pulled in", {30, 40, 0}, {0, 0, 0}, 100, 10, 0, false, {0, 0, 0}},
        {"beyond the radius the uplift still lifts", {30, 40, 0}, {0, 0, 0}, 100, 10, 2, false, {0, 80, 0}},
        {"at the centre: uplift only, no NaN", {0, 0, 0}, {0, 0, 0}, 100, 10, 2, false, {0, 80, 0}},
        {"no radius: no force at all", {3, 4, 0}, {0, 0, 0}, 100, 0, 2, false, {0, 0, 0}},
    };
    constexpr float kMass = 2, kStep = 0.02f;
    for (const BlastCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        GameObject* part = s.CreateGameObject("part");
        part->transform()->SetPosition(c.body);
        auto* rb = part->AddComponent<Rigidbody>();
        rb->mass = kMass;
        // Gravity would add to the y velocity and spoil the comparison.
        rb->useGravity = false;
        rb->angularDrag = 0;
        part->AddComponent<SphereCollider>()->radius = 0.1f;
        RigidbodyExt::AddExplosionForce2(rb, c.force, c.origin, c.radius, c.uplift, c.explosion);
        s.Tick(kStep);
        const Vec3 v = rb->velocity();
        // Velocity gained is force x time / mass, so 30 becomes 30 x 0.02 / 2 = 0.3.
        const Vec3 expected = c.expectedForce * (kStep / kMass);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], expected[i], 1e-4f) << "axis " << i;
    }
}

}  // namespace
