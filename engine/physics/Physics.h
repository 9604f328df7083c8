#pragma once
// Queries against the physics world of the current scene, and the layer collision matrix.
//
// Layers are 0..31 (GameObject::layer); a layer mask has bit (1 << layer) set for every
// layer a query may find. Trigger colliders are found unless the query says
// TriggerQuery::Ignore: the game's zones and sensors are meant to be found by rays and
// sphere checks. A ray that starts inside a collider does not hit that collider.
//
// The matrix is a setting of the whole program, like the layer names: two colliders whose
// layers ignore each other never collide and never trigger each other.
#include "engine/scene/MathTypes.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

constexpr int kAllLayers = ~0;

enum class TriggerQuery { Include, Ignore };

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;  // the body of the collider, null when static
    Transform* transform() const;  // the collider's transform
    GameObject* gameObject() const;
};

class Physics {
public:
    static constexpr float kInfinity = 1e30f;

    // First hit along the ray within maxDistance.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, RaycastHit& hit,
                        TriggerQuery triggers = TriggerQuery::Include);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity, int layerMask = kAllLayers,
                        TriggerQuery triggers = TriggerQuery::Include);
    // Every hit along the ray, nearest first, one per collider.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                              int layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::Include);
    // Every collider touching or inside the sphere, each once.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask = kAllLayers,
                                                TriggerQuery triggers = TriggerQuery::Include);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Every layer collides with every layer again (tests, a fresh start).
    static void ResetLayerCollisions();
    // True when objects on these layers may collide or trigger each other.
    static bool LayersCollide(int layerA, int layerB);
    // Bumped by every change of the matrix; worlds re-filter their pairs when it moves.
    static uint32_t LayerMatrixVersion();
};

}  // namespace engine
