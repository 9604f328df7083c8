#pragma once
// Capsule-shaped collider: a cylinder with half-sphere caps along `direction`
// (0 = X, 1 = Y, 2 = Z). `height` is the full length including both caps; a height below
// twice the radius makes it a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;

    ShapeType shapeType() const override { return ShapeType::Capsule; }
    static void Reflect(Fields<CapsuleCollider>& f) {
        ReflectCollider(f);
        f("radius", &CapsuleCollider::radius);
        f("height", &CapsuleCollider::height);
        f("direction", &CapsuleCollider::direction);
    }
    void Validate(LoadContext& ctx) const override;

protected:
    void FillLocalShape(ShapeGeometry& g, const Vec3& absScale) const override;
};

}  // namespace engine
