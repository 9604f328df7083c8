// Which colliders touch after a step: Bullet's manifolds, the touches of steered moves,
// and open pairs still within touch distance.
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsWorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace engine {

using namespace detail;

btTransform PhysicsWorld::Impl::ShapePose(const ColliderRec& r) const {
    if (r.object) return r.object->getWorldTransform();
    if (r.solidChild() && r.owner->body && r.owner->compound && r.childIndex < r.owner->compound->getNumChildShapes())
        return r.owner->body->getWorldTransform() * r.owner->compound->getChildTransform(r.childIndex);
    return btTransform::getIdentity();
}

bool PhysicsWorld::Impl::Gap(const ColliderRec& a, const ColliderRec& b, ShapeGap& out) const {
    // Every shape we build (box, sphere, capsule) is convex.
    auto* sa = static_cast<const btConvexShape*>(a.shape.get());
    auto* sb = static_cast<const btConvexShape*>(b.shape.get());
    if (!sa || !sb) return false;
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(sa, sb, &simplex, &depth);
    btGjkPairDetector::ClosestPointInput in;
    in.m_transformA = ShapePose(a);
    in.m_transformB = ShapePose(b);
    btPointCollector result;
    gjk.getClosestPoints(in, result, nullptr);
    if (!result.m_hasResult) return false;
    out.distance = float(result.m_distance);
    out.point = FromBt(result.m_pointInWorld);
    out.normal = FromBt(result.m_normalOnBInWorld);
    return true;
}

bool PhysicsWorld::Impl::Touching(const ColliderRec& a, const ColliderRec& b) const {
    auto* sa = static_cast<const btConvexShape*>(a.shape.get());
    auto* sb = static_cast<const btConvexShape*>(b.shape.get());
    if (!sa || !sb) return false;
    const btTransform ta = ShapePose(a), tb = ShapePose(b);
    // Most trigger pairs the broadphase hands over are only near in its stretched boxes.
    // Exact bounds further apart than twice the touch distance cannot touch, so the
    // distance test is left for the rest (the slack keeps answers near the edge as GJK gives them).
    btVector3 alo, ahi, blo, bhi;
    sa->getAabb(ta, alo, ahi);
    sb->getAabb(tb, blo, bhi);
    const btVector3 slack(2 * kTouchDistance, 2 * kTouchDistance, 2 * kTouchDistance);
    if (!TestAabbAgainstAabb2(alo - slack, ahi + slack, blo, bhi)) return false;
    // The distance between the shapes' cores (without their margins) needs no
    // penetration depth, which is most of the cost of a full contact.
    btGjkEpaSolver2::sResults r;
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
    if (btGjkEpaSolver2::Distance(sa, ta, sb, tb, guess, r)) return r.distance - sa->getMargin() - sb->getMargin() <= kTouchDistance;
    if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    ShapeGap gap;  // the quick test gave up (degenerate shapes): ask the full one
    return Gap(a, b, gap) && gap.distance <= kTouchDistance;
}

void PhysicsWorld::Impl::GatherTriggers() {
    auto forRecs = [](const btCollisionObject* o, auto&& f) {
        if (o->getUserIndex() == kColliderObject) f(static_cast<ColliderRec*>(o->getUserPointer()));
        else if (o->getUserIndex() == kBodyObject)
            for (ColliderRec* r : static_cast<BodyRec*>(o->getUserPointer())->solids) f(r);
    };
    auto velocityOf = [](const ColliderRec* r) { return r->owner ? r->owner->preStepVelocity : Vec3(0); };
    auto moved = [this](const ColliderRec* r) { return r->movedAtStep == stepIndex || matrixChangedAtStep == stepIndex; };
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (!IsTrigger(o0) && !IsTrigger(o1)) continue;
        if (!ShouldPair(o0, o1)) continue;
        forRecs(o0, [&](ColliderRec* a) {
            forRecs(o1, [&](ColliderRec* b) {
                Collider* ca = a->collider.Get();
                Collider* cb = b->collider.Get();
                if (!ca || !cb || a->needsBuild || b->needsBuild) return;
                // Two static colliders that stayed put touch as they did before.
                const bool still = !a->owner && !b->owner && !moved(a) && !moved(b);
                if (still ? !contacts.IsOpen(ca, cb) : !Touching(*a, *b)) return;
                const Vec3 mid = (FromBt(ShapePose(*a).getOrigin()) + FromBt(ShapePose(*b).getOrigin())) * 0.5f;
                contacts.Report(ca, cb, true, mid, Vec3(0), 0, velocityOf(a), velocityOf(b));
            });
        });
    }
}

void PhysicsWorld::Impl::GatherContacts() {
    auto velocityOf = [](const ColliderRec* r) { return r->owner ? r->owner->preStepVelocity : Vec3(0); };
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance) continue;
            ColliderRec* a = ColliderOf(o0, pt.m_index0);
            ColliderRec* b = ColliderOf(o1, pt.m_index1);
            if (!a || !b) continue;
            Collider* ca = a->collider.Get();
            Collider* cb = b->collider.Get();
            if (!ca || !cb) continue;
            Vec3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            contacts.Report(ca, cb, a->builtTrigger || b->builtTrigger, point, FromBt(pt.m_normalWorldOnB), float(pt.getDistance()),
                            velocityOf(a), velocityOf(b));
        }
    }
    for (const SweepTouch& s : sweepTouches) {
        Collider* mover = s.mover.Get();
        Collider* other = s.other.Get();
        if (!mover || !other || !PhysicsAccess::Rec(*mover) || !PhysicsAccess::Rec(*other)) continue;
        contacts.Report(mover, other, false, s.point, s.normal, 0, s.velocity, velocityOf(PhysicsAccess::Rec(*other)));
    }
    sweepTouches.clear();
    KeepNearPairs();
}

void PhysicsWorld::Impl::KeepNearPairs() {
    auto objectOf = [](const ColliderRec* r) -> const btCollisionObject* {
        if (r->object) return r->object.get();
        return r->solidChild() ? r->owner->body.get() : nullptr;
    };
    for (const ContactTracker::OpenPair& p : contacts.Unreported()) {
        if (p.trigger) continue;  // GatherTriggers already tested every near trigger pair
        ColliderRec* a = PhysicsAccess::Rec(*p.a);
        ColliderRec* b = PhysicsAccess::Rec(*p.b);
        if (!a || !b || a->needsBuild || b->needsBuild) continue;
        const btCollisionObject* oa = objectOf(a);
        const btCollisionObject* ob = objectOf(b);
        // The pair rules still hold (the layer matrix or the bodies may have changed).
        if (!oa || !ob || !ShouldPair(oa, ob)) continue;
        ShapeGap gap;
        if (!Gap(*a, *b, gap) || gap.distance > kTouchDistance) continue;
        const Vec3 va = a->owner ? a->owner->preStepVelocity : Vec3(0);
        const Vec3 vb = b->owner ? b->owner->preStepVelocity : Vec3(0);
        contacts.Report(p.a, p.b, a->builtTrigger || b->builtTrigger, gap.point, gap.normal, gap.distance, va, vb);
    }
}

}  // namespace engine
