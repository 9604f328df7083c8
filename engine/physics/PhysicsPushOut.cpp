// Keeping bodies that code moves out of walls: what stops a steered body, and the push
// out of anything solid it was moved into.
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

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

Vec3 PhysicsWorld::Impl::FindPushOut(BodyRec& b, const btVector3& factor, bool kinematicRule, const Vec3& moveVelocity) {
    if (!b.body || b.solids.empty() || factor.isZero()) return Vec3(0);
    const btTransform start = b.body->getWorldTransform();
    btTransform pose = start;
    // Out along the contact normal, on the axes the body may move along only (a tank whose
    // height is frozen is pushed sideways, never lifted). Under the kinematic rule the
    // push is sideways whatever the constraints, floors and ceilings do not push, and
    // only what the move went into pushes back: a turret turning inside the building it
    // stands in, or a tank backing out of a wall, is left where code put it.
    auto direction = [&](const Vec3& normal) {
        btVector3 n = ToBt(normal) * factor;
        if (kinematicRule) n.setY(0);
        return n;
    };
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
            // Shapes whose exact bounds do not meet cannot overlap (the ground under a
            // tank's hull is the common case): skip the distance test.
            btVector3 olo, ohi;
            other->shape->getAabb(ShapePose(*other), olo, ohi);
            if (!TestAabbAgainstAabb2(lo, hi, olo, ohi)) return;
            for (ColliderRec* mine : b.solids) {
                ShapeGap g;
                // An overlap that only a frozen (or, for kinematic bodies, the vertical)
                // axis could undo is left as it is; the others still count.
                if (Gap(*mine, *other, g) && g.distance < deepest.distance && direction(g.normal).length2() >= 0.25f &&
                    (!kinematicRule || glm::dot(g.normal, moveVelocity) < 0)) {
                    deepest = g;
                    mover = mine;
                    wall = other;
                }
            }
        };
        for (const btCollisionObject* o : near.found) {
            if (!BlocksSteered(b, o)) continue;
            if (o->getUserIndex() == kColliderObject) consider(static_cast<ColliderRec*>(o->getUserPointer()));
            else if (!kinematicRule)  // kinematic bodies give way to no other kinematic body
                for (ColliderRec* r : static_cast<const BodyRec*>(o->getUserPointer())->solids) consider(r);
        }
        if (!wall) break;
        const btVector3 n = direction(deepest.normal);
        const btVector3 push = n * ((-deepest.distance + kSweepSkin) / n.length2());
        pose.setOrigin(pose.getOrigin() + push);
        b.body->setWorldTransform(pose);
        sweepTouches.push_back({Ref<Collider>(mover->collider.Get()), Ref<Collider>(wall->collider.Get()), deepest.point,
                                deepest.normal, moveVelocity});
    }
    return FromBt(pose.getOrigin() - start.getOrigin());
}

void PhysicsWorld::Impl::PushOut(BodyRec& b, const Vec3& moveVelocity) {
    Rigidbody* rb = b.rb.Get();
    if (!rb || !b.body) return;
    const Vec3 push = FindPushOut(b, b.body->getLinearFactor(), false, moveVelocity);
    if (push == Vec3(0)) return;
    const btTransform& pose = b.body->getWorldTransform();
    b.body->setInterpolationWorldTransform(pose);
    world.updateSingleAabb(b.body.get());
    rb->transform()->SetPosition(FromBt(pose.getOrigin()));
    b.seenVersion = rb->transform()->worldVersion();
}

bool PhysicsWorld::Impl::KeepKinematicOut() {
    bool pushed = false;
    for (auto& bp : bodies) pushed |= KeepKinematicOut(*bp);
    return pushed;
}

bool PhysicsWorld::Impl::KeepKinematicOut(BodyRec& b) {
    if (!b.movedByCode) return false;
    b.movedByCode = false;
    Rigidbody* rb = b.rb.Get();
    if (!rb || !b.builtKinematic || !b.body) return false;
    if (b.solids.empty()) {
        // Nothing of it can be pushed (a rider's ragdoll part riding along): only the
        // velocity its contacts would report is kept.
        const float dt = Time::fixedDeltaTime() > 0 ? Time::fixedDeltaTime() : 0.02f;
        b.sweepVelocity = b.codeMove / dt;
        return false;
    }
    // The node that code moves is the outermost body's: a tank's model body rides on
    // the tank's root body, and the correction must carry the whole tank.
    Rigidbody* outer = rb;
    for (Transform* t = rb->transform()->parent(); t; t = t->parent())
        if (auto* up = t->gameObject()->GetComponent<Rigidbody>(); up && up->isActiveAndEnabled()) outer = up;
    btVector3 factor = b.body->getLinearFactor();
    if (BodyRec* o = PhysicsAccess::Rec(*outer); o && o->body) factor *= o->body->getLinearFactor();
    const float dt = Time::fixedDeltaTime() > 0 ? Time::fixedDeltaTime() : 0.02f;
    // Its contacts this step report the velocity of the move code made.
    b.sweepVelocity = b.codeMove / dt;
    const Vec3 push = FindPushOut(b, factor, true, b.sweepVelocity);
    if (push == Vec3(0)) return false;
    outer->transform()->SetPosition(outer->transform()->position() + push);
    return true;
}

}  // namespace engine
