/*
 * Halves the scaled edge lengths: size -4 at scale 3 gives 6.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::FillLocalShape(ShapeGeometry& g, const Vec3& absScale) const {
    g.type = ShapeType::Box;
    g.halfExtents = glm::abs(size) * absScale * 0.5f;
}

}  // namespace engine
