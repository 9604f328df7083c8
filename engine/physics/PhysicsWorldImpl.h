#pragma once
// The inside of PhysicsWorld, shared by its source files (stepping, queries, sweeps).
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

#include <memory>
#include <vector>

namespace engine {

// Bullet asks this before every narrow-phase test; the answer is our pair rules, so pairs
// that Bullet would skip (a trigger on a static object against a static wall) are tested too.
class FilteredDispatcher : public btCollisionDispatcher {
public:
    FilteredDispatcher(btCollisionConfiguration* config, PhysicsWorld::Impl* world) : btCollisionDispatcher(config), world_(world) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

private:
    PhysicsWorld::Impl* world_;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(PhysicsWorld::Impl* world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    PhysicsWorld::Impl* world_;
};

struct PhysicsWorld::Impl {
    explicit Impl(Scene& s);
    ~Impl();

    // Pair rules (see ShouldPair in PhysicsWorld.cpp).
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
    // The collider behind a Bullet object (and compound child index, -1 if none).
    detail::ColliderRec* ColliderOf(const btCollisionObject* o, int childIndex) const;
    int LayerOf(const btCollisionObject* o) const;

    void Sync();
    void SyncCollider(detail::ColliderRec& r);
    void SyncBody(detail::BodyRec& b);
    void BuildOwnObject(detail::ColliderRec& r, const ShapeGeometry& g);
    void RebuildBody(detail::BodyRec& b);
    void DropBody(detail::BodyRec& b);
    detail::BodyRec* OwnerOf(Collider* c) const;
    void GatherContacts();

    Scene& scene;
    btDefaultCollisionConfiguration config;
    FilteredDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter filter;

    std::vector<std::unique_ptr<detail::ColliderRec>> colliders;  // registration order
    std::vector<std::unique_ptr<detail::BodyRec>> bodies;
    // Shapes replaced during a sync, freed at its end (a compound may still point at them).
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    uint64_t nextSerial = 1;
    bool structureDirty = true;
    uint32_t layerVersion = 0;
    bool inStep = false;

    struct SweepTouch {
        Ref<Collider> mover, other;
        Vec3 point, normal;  // normal points from other toward mover
        Vec3 velocity;
    };
    std::vector<SweepTouch> sweepTouches;
    ContactTracker contacts;
};

}  // namespace engine
