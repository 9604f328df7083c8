#pragma once
// A collider's shape as it stands in the world: kind, pose and scaled dimensions, with the
// exact tests the queries need (closest point, overlap with a sphere, bounds). Kept free of
// Bullet so the collider components can answer these questions themselves.
#include "engine/physics/Bounds.h"
#include "engine/scene/MathTypes.h"

namespace engine {

enum class ShapeType { Box = 0, Sphere = 1, Capsule = 2 };

struct ShapeGeometry {
    ShapeType type = ShapeType::Box;
    Vec3 position{0};       // centre of the shape
    Quat rotation{1, 0, 0, 0};
    Vec3 halfExtents{0.5f}; // box
    float radius = 0.5f;    // sphere, capsule
    float halfSegment = 0;  // capsule: half the distance between the two cap centres
    int axis = 1;           // capsule: 0 = X, 1 = Y, 2 = Z (local)

    // Closest point of the solid shape to p (p itself when inside).
    Vec3 ClosestPoint(const Vec3& p) const;
    bool Contains(const Vec3& p) const;
    bool OverlapsSphere(const Vec3& c, float r) const;
    Bounds WorldBounds() const;
    // The capsule's two cap centres in world space.
    void Segment(Vec3& a, Vec3& b) const;
};

}  // namespace engine
