#pragma once
// Box-shaped collider: `size` is the full edge length on each local axis.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 size{1};

    ShapeType shapeType() const override { return ShapeType::Box; }
    static void Reflect(Fields<BoxCollider>& f) {
        ReflectCollider(f);
        f("size", &BoxCollider::size);
    }

protected:
    void FillLocalShape(ShapeGeometry& g, const Vec3& absScale) const override;
};

}  // namespace engine
