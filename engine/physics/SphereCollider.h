#pragma once
// Sphere-shaped collider. A non-uniform scale uses its largest axis for the radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ShapeType shapeType() const override { return ShapeType::Sphere; }
    static void Reflect(Fields<SphereCollider>& f) {
        ReflectCollider(f);
        f("radius", &SphereCollider::radius);
    }

protected:
    void FillLocalShape(ShapeGeometry& g, const Vec3& absScale) const override;
};

}  // namespace engine
