/*
 * Answers distance, overlap and bounds questions for one posed box, sphere or capsule.
 * ClosestPoint does the real work: Contains and OverlapsSphere only measure how far its answer
 * lies from the point they were given. Segment turns a capsule into a line between cap centres,
 * which ClosestPoint and WorldBounds then widen by the radius.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>

namespace engine {

void ShapeGeometry::Segment(Vec3& a, Vec3& b) const {
    Vec3 local(0);
    local[axis] = halfSegment;
    Vec3 d = rotation * local;
    a = position - d;
    b = position + d;
}

namespace {
Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // Both ends coincide when halfSegment is 0; dividing by that length would give NaN.
    if (len2 <= 1e-12f) return a;
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}
}  // namespace

Vec3 ShapeGeometry::ClosestPoint(const Vec3& p) const {
    switch (type) {
    case ShapeType::Box: {
        Vec3 local = glm::inverse(rotation) * (p - position);
        local = glm::clamp(local, -halfExtents, halfExtents);
        return position + rotation * local;
    }
    case ShapeType::Sphere: {
        Vec3 d = p - position;
        float len = glm::length(d);
        // The inside case also covers p at the centre, where len is 0. Outside, radius 2 and len 4
        // scale d by 0.5.
        return len <= radius ? p : position + d * (radius / len);
    }
    case ShapeType::Capsule: {
        Vec3 a, b;
        Segment(a, b);
        Vec3 c = ClosestOnSegment(a, b, p);
        Vec3 d = p - c;
        float len = glm::length(d);
        return len <= radius ? p : c + d * (radius / len);
    }
    }
    return position;
}

bool ShapeGeometry::Contains(const Vec3& p) const {
    Vec3 c = ClosestPoint(p);
    // Allows a distance of 1e-5, since a box's trip through its rotation and back rounds an inside
    // point slightly.
    return glm::dot(c - p, c - p) <= 1e-10f;
}

bool ShapeGeometry::OverlapsSphere(const Vec3& c, float r) const {
    Vec3 q = ClosestPoint(c);
    return glm::dot(q - c, q - c) <= r * r;
}

Bounds ShapeGeometry::WorldBounds() const {
    Bounds b;
    b.center = position;
    switch (type) {
    case ShapeType::Box: {
        // Columns of m are the box's axes in world space. Half extents of 0.5 turned 45 degrees
        // about Z reach about 0.707 along X and Y.
        glm::mat3 m = glm::mat3_cast(rotation);
        for (int i = 0; i < 3; ++i)
            b.extents[i] = std::abs(m[0][i]) * halfExtents.x + std::abs(m[1][i]) * halfExtents.y + std::abs(m[2][i]) * halfExtents.z;
        break;
    }
    case ShapeType::Sphere: b.extents = Vec3(radius); break;
    case ShapeType::Capsule: {
        Vec3 a, e;
        Segment(a, e);
        b.extents = glm::abs(e - position) + Vec3(radius);
        break;
    }
    }
    return b;
}

}  // namespace engine
