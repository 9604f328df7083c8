#pragma once
// A body moved by the physics world. Its colliders are the ones on its object and on its
// children (down to the next Rigidbody). Three ways to drive one:
//   - dynamic (default): gravity, forces and contacts move it; the world writes its pose
//     back to the Transform after every step. Setting the Transform from code places it
//     there, then pushes it straight out of any static collider or kinematic body it now
//     overlaps (on its free axes only), and both sides get OnCollisionEnter. So a tank
//     steered by moving its node stops at walls and slides along them. A move shorter
//     than the body's half-width cannot carry it through a wall; a longer one is a
//     teleport and lands on whichever side of the wall is nearer.
//   - kinematic (isKinematic): the Transform (or MovePosition/MoveRotation) moves it; it
//     pushes dynamic bodies and is never pushed by them. Moved by code into a static
//     collider, it is put back beside it, sideways only (floors never lift it), by moving
//     the node of the outermost body above it: a tank whose hull sits on its model's own
//     body stops at walls as one piece. Both sides get OnCollisionEnter.
//   - steered: code that moves a body by hand calls SweepMove(delta) in FixedUpdate; the
//     move stops at static colliders and kinematic bodies, slides along them, and the
//     touched collider and this body both get OnCollisionEnter. No move is too long.
//
// A contact stays open while the two shapes are within 0.01 of each other, so a body
// resting against a wall (or stopped a skin's width short of it) keeps its contact.
//
// Field changes (mass, isKinematic, useGravity, constraints, drag) take effect at the next
// physics step or query.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

class PhysicsWorld;
namespace detail { struct BodyRec; struct PhysicsAccess; }

enum class ForceMode {
    Force = 0,          // mass x acceleration, spread over the next step
    Acceleration = 1,   // like Force, ignoring mass
    Impulse = 2,        // instant change of momentum
    VelocityChange = 3, // instant change of velocity, ignoring mass
};

// Axes a body may not move along or turn about (world axes).
enum RigidbodyConstraints : int {
    kConstraintNone = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody : public Component {
public:
    float mass = 1;
    float drag = 0;           // velocity loss per second: v /= 1 + drag * dt each step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = kConstraintNone;  // RigidbodyConstraints bits

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vec3& w);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // Moves a kinematic body to the pose at the next step (velocity follows from the move,
    // so it pushes what it meets); a dynamic body is placed there.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // Moves the body now by `delta`, stopping at static colliders and kinematic bodies
    // (not triggers, not other dynamic bodies, respecting the layer collision matrix) and
    // sliding along them. Returns the distance actually moved.
    Vec3 SweepMove(const Vec3& delta);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Fields<Rigidbody>& f);

private:
    friend struct detail::PhysicsAccess;
    detail::BodyRec* rec_ = nullptr;  // owned by the physics world while registered
    // Kept here until the world has built the body (a body added this frame).
    Vec3 velocity_{0}, angularVelocity_{0};
};

}  // namespace engine

TANK_ENUM_NAMES(engine::RigidbodyConstraints, {"None", 0}, {"FreezePositionX", 1}, {"FreezePositionY", 2},
                {"FreezePositionZ", 4}, {"FreezeRotationX", 8}, {"FreezeRotationY", 16}, {"FreezeRotationZ", 32},
                {"FreezePosition", 7}, {"FreezeRotation", 56}, {"FreezeAll", 63});
