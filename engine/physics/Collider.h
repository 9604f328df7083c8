#pragma once
// Base of the box, sphere and capsule colliders. A collider with no Rigidbody on its object
// or above it is static; one under a Rigidbody is part of that body (several colliders on a
// body and its children form one compound). A trigger collider never blocks anything; it
// reports OnTriggerEnter/Exit against every other collider, static ones included.
//
// The shape follows the object's Transform, including its scale. Fields may be changed at
// any time; the physics world picks the change up before its next step or query.
#include "engine/physics/Bounds.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace detail { struct ColliderRec; struct PhysicsAccess; }

class Collider : public Component {
public:
    Vec3 center{0};          // shape centre in the object's local space
    bool isTrigger = false;

    // The body this collider belongs to, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space axis-aligned bounds of the shape as its Transform stands now.
    Bounds bounds() const { return Geometry().WorldBounds(); }
    // The shape in world space (kind, pose, scaled dimensions).
    ShapeGeometry Geometry() const;
    // Point of this collider closest to p (p itself when inside).
    Vec3 ClosestPoint(const Vec3& p) const { return Geometry().ClosestPoint(p); }

    virtual ShapeType shapeType() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Local-space dimensions before the Transform's scale: fills type-specific parts.
    virtual void FillLocalShape(ShapeGeometry& g, const Vec3& absScale) const = 0;

    template <class T>
    static void ReflectCollider(Fields<T>& f) {
        f("center", static_cast<Vec3 T::*>(&T::center));
        f("isTrigger", static_cast<bool T::*>(&T::isTrigger));
        f.Custom("enabled", [](T& c, const Json& j, LoadContext& ctx) {
            bool on = c.enabled();
            FieldCodec<bool>::Read(j, on, ctx);
            c.SetEnabled(on);
        });
    }

private:
    friend struct detail::PhysicsAccess;
    detail::ColliderRec* rec_ = nullptr;  // owned by the physics world while registered
};

}  // namespace engine
