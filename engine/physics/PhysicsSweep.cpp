// Rigidbody::SweepMove: moving a steered body by hand without passing through walls.
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

using namespace detail;

namespace {
constexpr int kMaxSlides = 4;

// Closest blocking hit of one swept shape: static colliders and kinematic bodies that
// are solid, collide with the mover's layer, and face against the move.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl* world;
    const BodyRec* self;
    btVector3 dir;
    float fraction = 1;
    Vec3 normal{0}, point{0};
    ColliderRec* hit = nullptr;

    SweepCollector(const PhysicsWorld::Impl* w, const BodyRec* s, const btVector3& d) : world(w), self(s), dir(d) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world->BlocksSteered(*self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Already touching and moving away (or along): not a block.
        if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
        if (r.m_hitFraction >= fraction) return m_closestHitFraction;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* rec = world->ColliderOf(r.m_hitCollisionObject, child);
        if (!rec) return m_closestHitFraction;
        fraction = float(r.m_hitFraction);
        normal = FromBt(n.normalized());
        point = FromBt(r.m_hitPointLocal);
        hit = rec;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};
}  // namespace

Vec3 PhysicsWorld::SweepBody(Rigidbody* rb, const Vec3& delta) {
    Impl& I = *impl_;
    I.SyncForQuery();
    BodyRec* b = PhysicsAccess::Rec(*rb);
    Transform* t = rb->transform();
    const Vec3 start = t->position();
    if (!b || !b->body || b->solids.empty()) {
        t->SetPosition(start + delta);  // nothing solid to stop
        return delta;
    }
    Vec3 pos = start;
    const Quat rot = t->rotation();
    // Frozen axes stay where they are, slides included.
    const Vec3 free = FromBt(b->body->getLinearFactor());
    Vec3 remaining = delta * free;
    for (int slide = 0; slide < kMaxSlides; ++slide) {
        const float len = glm::length(remaining);
        if (len < 1e-6f) break;
        const btVector3 dir = ToBt(remaining / len);
        const btTransform bodyFrom = Pose(pos, rot);
        const btTransform bodyTo = Pose(pos + remaining, rot);
        SweepCollector best(&I, b, dir);
        ColliderRec* mover = nullptr;
        for (int i = 0; i < int(b->solids.size()); ++i) {
            auto* shape = static_cast<const btConvexShape*>(b->compound->getChildShape(i));
            const btTransform& local = b->compound->getChildTransform(i);
            SweepCollector cb(&I, b, dir);
            I.world.convexSweepTest(shape, bodyFrom * local, bodyTo * local, cb);
            if (cb.hit && cb.fraction < best.fraction) {
                best.fraction = cb.fraction;
                best.normal = cb.normal;
                best.point = cb.point;
                best.hit = cb.hit;
                mover = b->solids[size_t(i)];
            }
        }
        if (!best.hit) {
            pos += remaining;
            break;
        }
        // Stop at the wall, a skin's width off it, and slide the rest along it.
        pos += remaining * best.fraction + best.normal * free * kSweepSkin;
        Vec3 rest = remaining * (1 - best.fraction);
        remaining = (rest - best.normal * glm::dot(rest, best.normal)) * free;
        const float dt = Time::fixedDeltaTime() > 0 ? Time::fixedDeltaTime() : 0.02f;
        I.sweepTouches.push_back({Ref<Collider>(mover->collider.Get()), Ref<Collider>(best.hit->collider.Get()), best.point,
                                  best.normal, delta / dt});
    }
    t->SetPosition(pos);
    // The body is where the transform says: mirror it now so later sweeps see it.
    btTransform pose = Pose(pos, rot);
    b->body->setWorldTransform(pose);
    if (!b->builtKinematic) b->body->setInterpolationWorldTransform(pose);
    b->body->activate(true);
    I.world.updateSingleAabb(b->body.get());
    b->seenVersion = t->worldVersion();
    const float dt = Time::fixedDeltaTime() > 0 ? Time::fixedDeltaTime() : 0.02f;
    // A sweep that starts touching a wall can slip a little into it (or the wall was
    // turned into): never leave the body inside.
    I.PushOut(*b, delta / dt);
    const Vec3 moved = t->position() - start;
    b->sweepVelocity = moved / dt;
    return moved;
}

}  // namespace engine
