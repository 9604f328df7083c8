#pragma once
// The inside of PhysicsWorld, shared by its source files (stepping, queries, sweeps).
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

#include <memory>
#include <vector>

namespace engine {

// Shapes this close (or closer) count as touching. Steered bodies stop kSweepSkin short of
// what they hit, inside this distance, so a tank resting against a wall keeps its contact.
constexpr float kTouchDistance = 0.01f;
constexpr float kSweepSkin = 0.005f;

// Bullet asks this before every narrow-phase test; the answer is our pair rules, so pairs
// that Bullet would skip (a trigger on a static object against a static wall) are tested too.
class FilteredDispatcher : public btCollisionDispatcher {
public:
    FilteredDispatcher(btCollisionConfiguration* config, PhysicsWorld::Impl* world) : btCollisionDispatcher(config), world_(world) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

private:
    PhysicsWorld::Impl* world_;
};

// Every Bullet object whose bounds overlap a box (broadphase only).
struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// How far apart two colliders' shapes are as Bullet holds them now.
struct ShapeGap {
    float distance = 0;  // negative: overlapping by that much
    Vec3 point{0};       // on the second shape
    Vec3 normal{0};      // from the second shape toward the first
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

    // Mirrors every collider and body (fields and poses) into Bullet: before each step, and
    // before the first query of a frame.
    void Sync();
    // Before a query: the first of a frame syncs all; later ones catch up on the nodes that
    // moved since (field changes made between two queries of one frame wait for the next
    // frame), so a frame's cost does not grow with queries times objects.
    void SyncForQuery();
    void SyncMoved();
    // The fresh records mirrored; the bodies they touch are added to `bodies`.
    void SyncFresh(std::vector<detail::BodyRec*>& bodies);
    void SyncCollider(detail::ColliderRec& r);
    void SyncBody(detail::BodyRec& b);
    void BuildOwnObject(detail::ColliderRec& r, const ShapeGeometry& g);
    void RebuildBody(detail::BodyRec& b);
    void DropBody(detail::BodyRec& b);
    detail::BodyRec* OwnerOf(Collider* c) const;
    void GatherContacts();
    // Trigger pairs touching at the start of the step, from the broadphase pairs.
    void GatherTriggers();
    static bool IsTrigger(const btCollisionObject* o) {
        return o->getUserIndex() == detail::kColliderObject && static_cast<const detail::ColliderRec*>(o->getUserPointer())->builtTrigger;
    }
    // Within touch distance (or overlapping).
    bool Touching(const detail::ColliderRec& a, const detail::ColliderRec& b) const;
    // Open pairs that no manifold or move reported this step stay open while their shapes
    // are within touch distance (Bullet drops such near pairs for compound bodies).
    void KeepNearPairs();
    // True when `o` stops a steered body: a solid static collider or a solid kinematic
    // body, on a layer that collides with the body's.
    bool BlocksSteered(const detail::BodyRec& self, const btCollisionObject* o) const;
    // Pushes a dynamic body out of every static collider and kinematic body it overlaps
    // (code moved it there). `moveVelocity` is what its contacts report.
    void PushOut(detail::BodyRec& b, const Vec3& moveVelocity);
    // The move that takes a body out of what blocks it, found by moving its Bullet body
    // (not its Transform). The kinematic rule: static colliders only, sideways only, and
    // only those that `moveVelocity` heads into.
    Vec3 FindPushOut(detail::BodyRec& b, const btVector3& factor, bool kinematicRule, const Vec3& moveVelocity);
    // Kinematic bodies that code moved into static colliders are put back beside them, by
    // moving their outermost body's node. True when any was moved.
    bool KeepKinematicOut();
    bool KeepKinematicOut(detail::BodyRec& b);
    // The world pose of a collider's shape as Bullet holds it.
    btTransform ShapePose(const detail::ColliderRec& r) const;
    bool Gap(const detail::ColliderRec& a, const detail::ColliderRec& b, ShapeGap& out) const;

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
    // Set when a sync must look at every record again (a body appeared above colliders
    // already mirrored); records that are merely new wait in the fresh lists instead, so a
    // bullet fired between two ray casts costs the next one that bullet, not the stage.
    bool structureDirty = true;
    std::vector<detail::ColliderRec*> freshColliders;
    std::vector<detail::BodyRec*> freshBodies;
    uint32_t layerVersion = 0;
    bool inStep = false;
    bool pushedThisSync = false;
    // Counts steps; colliders note the step at whose start they last moved, so a pair of
    // static colliders that did not move keeps its trigger state without a test.
    uint64_t stepIndex = 1;
    uint64_t matrixChangedAtStep = 0;
    uint64_t fullSyncFrame = ~0ull;  // Time::frameCount() of the last full sync
    std::vector<Collider*> scratchColliders;
    std::vector<detail::BodyRec*> scratchBodies;

    struct SweepTouch {
        Ref<Collider> mover, other;
        Vec3 point, normal;  // normal points from other toward mover
        Vec3 velocity;
    };
    std::vector<SweepTouch> sweepTouches;
    ContactTracker contacts;
};

}  // namespace engine
