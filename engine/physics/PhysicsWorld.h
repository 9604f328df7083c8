#pragma once
// The physics of one scene: a Bullet dynamics world kept in step with the scene's
// colliders and bodies. Reached with scene.GetSystem<PhysicsWorld>(); game code normally
// goes through Physics:: queries and the Rigidbody/Collider components instead.
//
// Each fixed step (after every FixedUpdate): pick up added, removed and changed colliders
// and bodies and any Transform moved by code (pushing dynamic bodies that code moved into
// walls back out), find the trigger pairs touching at those poses, advance Bullet by
// exactly one step of the fixed delta, write dynamic bodies back to their Transforms,
// then send trigger and collision enter/exit callbacks, once per pair of colliders.
//
// Two colliders touch while their shapes overlap or lie within 0.01 of each other; a pair
// stays open, with no new enter, for as long as that holds.
//
// Callbacks go to the components of the object holding each collider and, when it is
// another object, of the object holding its Rigidbody.
//
// Open contacts when a collider goes away (disabled, its object deactivated or destroyed):
// the OTHER side gets OnTriggerExit/OnCollisionExit at once, with the leaving collider as
// the other collider (still valid during that call). The object going away gets nothing.
// When it comes back it gets fresh enters at the next step it touches something.
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

enum class BodyKind { Static = 0, Kinematic = 1, Dynamic = 2 };

// One collider shape for the developer overlay.
struct DebugShape {
    ShapeGeometry geometry;  // world pose and scaled dimensions
    Mat4 world{1};           // position and rotation as a matrix (no scale)
    bool isTrigger = false;
    BodyKind kind = BodyKind::Static;
    bool sleeping = false;
    int layer = 0;
    Ref<Collider> collider;
};

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void OnFixedStep(float dt) override { Step(dt); }
    int Order() const override { return -100; }  // physics before other step hooks

    // One physics step of dt seconds (what OnFixedStep runs).
    void Step(float dt);
    // Brings Bullet up to date with the scene now (queries and SweepMove do it themselves).
    void SyncTransforms();

    Vec3 gravity() const;
    void SetGravity(const Vec3& g);

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, RaycastHit* hit,
                 TriggerQuery triggers);
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                       TriggerQuery triggers);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask, TriggerQuery triggers);

    // Every enabled collider's shape, for drawing.
    std::vector<DebugShape> DebugShapes();
    // Pairs of colliders in contact now (triggers and collisions), for the overlay.
    size_t OpenContactCount() const;

    // --- called by the components ---
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    Vec3 SweepBody(Rigidbody* rb, const Vec3& delta);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
