// Ray casts and sphere overlaps of PhysicsWorld.
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

using namespace detail;

namespace {
constexpr float kMaxRayLength = 1e5f;  // Bullet loses precision on longer rays

// The range test must come before the shift, since shifting a 32-bit value by a negative count or
// by 32 and more is undefined. Mask 5 (binary 101) accepts layers 0 and 2 only.
bool InMask(int layer, int mask) { return layer >= 0 && layer < 32 && ((uint32_t(mask) >> layer) & 1u); }

// The trigger flag is the one last mirrored, but the layer is read live from the game object. A
// true result also guarantees that the record's collider still exists, so callers may dereference
// it.
bool Wanted(const ColliderRec* r, int mask, TriggerQuery triggers) {
    if (r->builtTrigger && triggers == TriggerQuery::Ignore) return false;
    Collider* c = r->collider.Get();
    return c && InMask(c->gameObject()->layer(), mask);
}

struct RayCollector : btCollisionWorld::RayResultCallback {
    struct Hit { float fraction; Vec3 normal; ColliderRec* rec; };
    const PhysicsWorld::Impl* world;
    int mask;
    TriggerQuery triggers;
    Vec3 origin;
    std::vector<Hit> hits;

    RayCollector(const PhysicsWorld::Impl* w, int m, TriggerQuery t, const Vec3& o) : world(w), mask(m), triggers(t), origin(o) {}

    // A body passes whatever its layer, because its solids may sit on different layers;
    // addSingleResult then tests the one that was hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kBodyObject) return !static_cast<const BodyRec*>(o->getUserPointer())->solids.empty();
        if (o->getUserIndex() == kColliderObject) return Wanted(static_cast<const ColliderRec*>(o->getUserPointer()), mask, triggers);
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet reports the child index in m_triangleIndex. Without it, -1
        // makes ColliderOf fall back to the body's only solid, or to null when it has several.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* rec = world->ColliderOf(r.m_collisionObject, child);
        if (!rec || !Wanted(rec, mask, triggers)) return m_closestHitFraction;
        // A ray that starts inside a collider does not hit it (a turret's own hull).
        if (rec->collider->Geometry().Contains(origin)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({float(r.m_hitFraction), FromBt(n.normalized()), rec});
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep going: every hit is wanted, we sort them after
    }
};

}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                                 TriggerQuery triggers) {
    std::vector<RaycastHit> out;
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return out;
    // Moves made by code since the last sync must reach Bullet before the ray is cast, or it would
    // hit old poses.
    impl_->SyncForQuery();
    const Vec3 dir = direction / len;
    const float dist = std::min(maxDistance, kMaxRayLength);
    const Vec3 to = origin + dir * dist;
    RayCollector cb(impl_.get(), layerMask, triggers, origin);
    impl_->world.rayTest(ToBt(origin), ToBt(to), cb);
    // Nearest first; equal fractions fall back to registration order, so ties do not depend on the
    // order Bullet visits objects.
    std::sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.rec->serial < b.rec->serial;
    });
    for (auto& h : cb.hits) {
        Collider* c = h.rec->collider.Get();
        // The list is sorted, so the hit kept for a collider is its nearest.
        if (std::any_of(out.begin(), out.end(), [c](const RaycastHit& o) { return o.collider == c; })) continue;
        RaycastHit hit;
        // The fraction is of the clamped ray: with maxDistance 1e6 the ray is 1e5 long, and a
        // fraction of 0.25 means 25000.
        hit.distance = h.fraction * dist;
        hit.point = origin + dir * hit.distance;
        hit.normal = h.normal;
        hit.collider = c;
        out.push_back(hit);
    }
    return out;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, RaycastHit* hit,
                           TriggerQuery triggers) {
    std::vector<RaycastHit> all = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    if (all.empty()) return false;
    if (hit) *hit = all.front();
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, int layerMask, TriggerQuery triggers) {
    std::vector<Collider*> out;
    if (!(radius >= 0)) return out;
    Impl& I = *impl_;
    I.SyncForQuery();
    AabbCollector cb;
    // This box only gathers candidates: for radius 1 its corners lie about 1.73 from the center,
    // so consider repeats the test against the exact geometry.
    I.broadphase.aabbTest(ToBt(center - Vec3(radius)), ToBt(center + Vec3(radius)), cb);
    std::vector<ColliderRec*> recs;
    auto consider = [&](ColliderRec* r) {
        if (r && Wanted(r, layerMask, triggers) && r->collider->Geometry().OverlapsSphere(center, radius)) recs.push_back(r);
    };
    for (const btCollisionObject* o : cb.found) {
        if (o->getUserIndex() == kColliderObject) consider(static_cast<ColliderRec*>(o->getUserPointer()));
        else if (o->getUserIndex() == kBodyObject)
            for (ColliderRec* r : static_cast<const BodyRec*>(o->getUserPointer())->solids) consider(r);
    }
    // Registration order: the same scene gives the same list every run.
    std::sort(recs.begin(), recs.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    // Removes adjacent repeats only, so it relies on the sort above; serials are unique, which
    // puts equal records side by side.
    recs.erase(std::unique(recs.begin(), recs.end()), recs.end());
    for (ColliderRec* r : recs) out.push_back(r->collider.Get());
    return out;
}

}  // namespace engine
