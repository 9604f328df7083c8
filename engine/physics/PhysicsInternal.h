#pragma once
// Inside the physics module only: the records that tie components to Bullet objects.
// Never included by game code (it pulls in Bullet).
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/scene/Object.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine::detail {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z())); }
inline btTransform Pose(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// What a btCollisionObject's user index says about its user pointer.
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

struct BodyRec;

struct ColliderRec {
    Ref<Collider> collider;
    int id = 0;                 // the collider's instance id: stable, never reused (pair keys)
    uint64_t serial = 0;        // registration order, for a stable order of query results
    BodyRec* owner = nullptr;   // the body it belongs to (null: static)
    int childIndex = -1;        // place in the owner's compound when solid
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own object when static or a trigger
    ShapeGeometry built;        // dimensions the shape was built with
    bool builtTrigger = false;
    Vec3 builtCenter{0};
    int builtLayer = 0;
    uint32_t seenVersion = ~0u; // Transform::worldVersion last mirrored
    // |lossyScale| at scaleVersion: a collider that did not move is checked for resizing
    // against it, without working out its whole world pose.
    Vec3 absScale{1};
    uint32_t scaleVersion = ~0u;
    uint64_t movedAtStep = 0;   // last step whose start found it built, moved or relayered
    bool needsBuild = true;
    bool solidChild() const { return owner && !builtTrigger && childIndex >= 0; }
};

struct BodyRec {
    Ref<Rigidbody> rb;
    int id = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRec*> solids;  // compound child i is solids[i]
    // Field values the Bullet body was built with.
    float builtMass = 0;
    bool builtKinematic = false, builtGravity = true;
    int builtConstraints = 0, builtLayer = 0;
    uint32_t seenVersion = ~0u;
    bool dirty = true;
    // Waiting for the next step.
    Vec3 force{0}, torque{0};
    bool hasMovePosition = false, hasMoveRotation = false;
    Vec3 movePosition{0};
    Quat moveRotation{1, 0, 0, 0};
    Vec3 preStepVelocity{0};
    Vec3 sweepVelocity{0};  // of the last SweepMove, as the velocity its contacts report
    bool movedByCode = false;  // a kinematic body whose Transform code moved since the last sync
    Vec3 codeMove{0};          // by how much
    bool dynamic() const { return body && !builtKinematic; }
};

// The physics world's way into the components' private bookkeeping.
struct PhysicsAccess {
    static ColliderRec*& Rec(Collider& c) { return c.rec_; }
    static BodyRec*& Rec(Rigidbody& r) { return r.rec_; }
    static Vec3& Velocity(Rigidbody& r) { return r.velocity_; }
    static Vec3& AngularVelocity(Rigidbody& r) { return r.angularVelocity_; }
    static void FillLocalShape(const Collider& c, ShapeGeometry& g, const Vec3& absScale) { c.FillLocalShape(g, absScale); }
};

}  // namespace engine::detail
