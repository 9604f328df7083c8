#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::FillLocalShape(ShapeGeometry& g, const Vec3& absScale) const {
    g.type = ShapeType::Capsule;
    // Content with a bad direction still gets an upright capsule (Validate reports it).
    int axis = (direction >= 0 && direction <= 2) ? direction : 1;
    g.axis = axis;
    float across = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
    g.radius = std::abs(radius) * across;
    float length = std::abs(height) * absScale[axis];
    g.halfSegment = std::max(0.f, length * 0.5f - g.radius);
}

void CapsuleCollider::Validate(LoadContext& ctx) const {
    if (direction < 0 || direction > 2) ctx.Error("capsule direction must be 0, 1 or 2");
}

}  // namespace engine
