/*
 * Scales the radius by the largest axis: 0.5 under scale (1, 3, 2) becomes 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::FillLocalShape(ShapeGeometry& g, const Vec3& absScale) const {
    g.type = ShapeType::Sphere;
    g.radius = std::abs(radius) * std::max({absScale.x, absScale.y, absScale.z});
}

}  // namespace engine
