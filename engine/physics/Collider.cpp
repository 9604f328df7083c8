/*
 * Works out the world-space shape afresh from the Transform on each call, and enters the collider
 * in its scene's physics world on enable and takes it out on disable.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    if (!gameObject()) return nullptr;
    return gameObject()->GetComponentInParent<Rigidbody>();
}

ShapeGeometry Collider::Geometry() const {
    ShapeGeometry g;
    const Transform* t = transform();
    Vec3 s = glm::abs(t->lossyScale());
    g.position = t->TransformPoint(center);
    g.rotation = t->rotation();
    FillLocalShape(g, s);
    return g;
}

void Collider::OnEnable() {
    if (Scene* s = scene()) s->GetSystem<PhysicsWorld>().AddCollider(this);
}

void Collider::OnDisable() {
    // Looks the world up without insisting on one: if none is found, there is nothing to leave.
    if (Scene* s = scene())
        if (auto* w = s->FindSystem<PhysicsWorld>()) w->RemoveCollider(this);
}

}  // namespace engine
