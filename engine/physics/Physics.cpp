/*
 * Forwards the static queries to the physics world of the current scene and keeps the layer
 * matrix. With no current scene a query finds nothing and gives false or an empty list. The matrix
 * sits outside the scenes, so its settings outlast a scene change.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Row a has bit b set when layers a and b ignore each other (kept symmetric).
uint32_t gIgnore[32] = {};
uint32_t gVersion = 1;

// Guards the row index and the shift alike: shifting a 32-bit value by 32 or more is undefined.
bool ValidLayer(int l) { return l >= 0 && l < 32; }

PhysicsWorld* CurrentWorld() {
    Scene* s = Scene::Current();
    return s ? &s->GetSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, RaycastHit& hit,
                      TriggerQuery triggers) {
    PhysicsWorld* w = CurrentWorld();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, &hit, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, TriggerQuery triggers) {
    PhysicsWorld* w = CurrentWorld();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, nullptr, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                            TriggerQuery triggers) {
    PhysicsWorld* w = CurrentWorld();
    return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, int layerMask, TriggerQuery triggers) {
    PhysicsWorld* w = CurrentWorld();
    return w ? w->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    const uint32_t before = gIgnore[a];
    if (ignore) {
        // Ignoring layers 3 and 5 sets bit 5 in row 3 and bit 3 in row 5, so a lookup may name
        // them in either order.
        gIgnore[a] |= 1u << b;
        gIgnore[b] |= 1u << a;
    } else {
        gIgnore[a] &= ~(1u << b);
        gIgnore[b] &= ~(1u << a);
    }
    // Both rows change together, so comparing one is enough; a repeated setting leaves the version
    // alone.
    if (gIgnore[a] != before) ++gVersion;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return ValidLayer(a) && ValidLayer(b) && ((gIgnore[a] >> b) & 1u);
}

bool Physics::LayersCollide(int a, int b) {
    // A layer outside 0..31 has no row, so it can't be ignored and collides with everything.
    if (!ValidLayer(a) || !ValidLayer(b)) return true;
    return !((gIgnore[a] >> b) & 1u);
}

void Physics::ResetLayerCollisions() {
    for (auto& row : gIgnore) row = 0;
    // Moves even if the matrix was already empty.
    ++gVersion;
}

uint32_t Physics::LayerMatrixVersion() { return gVersion; }

}  // namespace engine
