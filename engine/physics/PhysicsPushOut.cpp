// Keeping bodies that code moves out of walls: what stops a steered body, and the push
// out of anything solid it was moved into.
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"

namespace engine {

using namespace detail;

namespace {
// Overlaps shallower than this are left to the contact pass (resting contact).
constexpr float kPushSlop = 1e-4f;
// Each round removes the deepest overlap; a body wedged in a corner needs two or three.
constexpr int kPushRounds = 4;
}  // namespace

bool PhysicsWorld::Impl::BlocksSteered(const BodyRec& self, const btCollisionObject* o) const {
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<const BodyRec*>(o->getUserPointer());
        if (b == &self || !b->builtKinematic || b->solids.empty()) return false;
        return Physics::LayersCollide(self.builtLayer, b->builtLayer);
    }
    if (o->getUserIndex() == kColliderObject) {
        auto* r = static_cast<const ColliderRec*>(o->getUserPointer());
        if (r->builtTrigger || r->owner) return false;
        return Physics::LayersCollide(self.builtLayer, r->builtLayer);
    }
    return false;
}

void PhysicsWorld::Impl::PushOut(BodyRec& b, const Vec3& moveVelocity) {
    Rigidbody* rb = b.rb.Get();
    if (!rb || !b.body || b.solids.empty()) return;
    const btVector3 factor = b.body->getLinearFactor();
    if (factor.isZero()) return;
    btTransform pose = b.body->getWorldTransform();
    bool moved = false;
    for (int round = 0; round < kPushRounds; ++round) {
        btVector3 lo, hi;
        b.compound->getAabb(pose, lo, hi);
        AabbCollector near;
        broadphase.aabbTest(lo, hi, near);
        ShapeGap deepest;
        deepest.distance = -kPushSlop;
        ColliderRec* mover = nullptr;
        ColliderRec* wall = nullptr;
        auto consider = [&](ColliderRec* other) {
            for (ColliderRec* mine : b.solids) {
                ShapeGap g;
                // An overlap only a frozen axis could undo (a tank of fixed height sunk
                // into the ground) is left as it is; the others still count.
                if (Gap(*mine, *other, g) && g.distance < deepest.distance && (ToBt(g.normal) * factor).length2() >= 0.1f) {
                    deepest = g;
                    mover = mine;
                    wall = other;
                }
            }
        };
        for (const btCollisionObject* o : near.found) {
            if (!BlocksSteered(b, o)) continue;
            if (o->getUserIndex() == kColliderObject) consider(static_cast<ColliderRec*>(o->getUserPointer()));
            else
                for (ColliderRec* r : static_cast<const BodyRec*>(o->getUserPointer())->solids) consider(r);
        }
        if (!wall) break;
        // Out along the normal, on the axes the body may move along only: a tank whose
        // height is frozen is pushed sideways, never lifted.
        const btVector3 n = ToBt(deepest.normal) * factor;
        const btScalar reach = n.length2();
        const btVector3 push = n * ((-deepest.distance + kSweepSkin) / reach);
        pose.setOrigin(pose.getOrigin() + push);
        b.body->setWorldTransform(pose);
        moved = true;
        sweepTouches.push_back({Ref<Collider>(mover->collider.Get()), Ref<Collider>(wall->collider.Get()), deepest.point,
                                deepest.normal, moveVelocity});
    }
    if (!moved) return;
    b.body->setInterpolationWorldTransform(pose);
    world.updateSingleAabb(b.body.get());
    rb->transform()->SetPosition(FromBt(pose.getOrigin()));
    b.seenVersion = rb->transform()->worldVersion();
}

}  // namespace engine
