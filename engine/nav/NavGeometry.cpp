/*
 * Collects boxes, cylinders and loose triangles into one world-space triangle list with its
 * bounds. Each shape is cut into faces whose winding is chosen from an outward direction, since
 * the winding later decides which way a triangle faces. Vertices are never shared: every triangle
 * adds three of its own.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

int NavGeometry::AddVertex(const Vec3& v) {
    const int index = static_cast<int>(verts.size() / 3);
    // The first vertex replaces the zero bounds. Growing from zero would pull the origin in:
    // geometry from x = 10 to 20 would report bmin.x = 0.
    if (index == 0) {
        bmin = bmax = v;
    } else {
        bmin = glm::min(bmin, v);
        bmax = glm::max(bmax, v);
    }
    verts.push_back(v.x);
    verts.push_back(v.y);
    verts.push_back(v.z);
    return index;
}

void NavGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, NavArea area) {
    // The baker reads a triangle as facing up when (b - a) x (c - a) points up.
    tris.push_back(AddVertex(a));
    tris.push_back(AddVertex(b));
    tris.push_back(AddVertex(c));
    areas.push_back(area);
}

void NavGeometry::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward, NavArea area) {
    // The corners must run around the face, because the split is along a-c. With a = (0,0,0), b =
    // (1,0,0), c = (1,0,1) the cross product is (0,-1,0); against an outward of (0,1,0) that is
    // negative, so b and c swap.
    const bool flip = glm::dot(glm::cross(b - a, c - a), outward) < 0;
    if (flip) {
        AddTriangle(a, c, b, area);
        AddTriangle(a, d, c, area);
    } else {
        AddTriangle(a, b, c, area);
        AddTriangle(a, c, d, area);
    }
}

void NavGeometry::AddBox(const Mat4& toWorld, const Vec3& center, const Vec3& size, NavArea area) {
    const Vec3 h = glm::abs(size) * 0.5f;
    Vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: corner 5 (binary 101) is +x, -y, +z. The face table relies
        // on this numbering.
        const Vec3 local = center + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corner[i] = Vec3(toWorld * Vec4(local, 1));
    }
    const Vec3 c = Vec3(toWorld * Vec4(center, 1));
    // Faces as corner indices; the outward direction is from the centre to the face.
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (auto& f : faces) {
        // Measured after the transform, so the winding also comes out right under a mirroring
        // matrix.
        const Vec3 mid = (corner[f[0]] + corner[f[1]] + corner[f[2]] + corner[f[3]]) * 0.25f;
        AddQuad(corner[f[0]], corner[f[1]], corner[f[2]], corner[f[3]], mid - c, area);
    }
}

void NavGeometry::AddCylinder(const Mat4& toWorld, const Vec3& center, float radius, float height, int axis,
                              NavArea area, int sides) {
    sides = std::max(3, sides);
    axis = std::clamp(axis, 0, 2);
    // The other two axes in cyclic order: axis 1 gives u = 2 and v = 0.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    auto point = [&](float angle, float along) {
        Vec3 p = center;
        p[u] += radius * std::cos(angle);
        p[v] += radius * std::sin(angle);
        p[axis] += along;
        return Vec3(toWorld * Vec4(p, 1));
    };
    // A capsule is never shorter than its two end caps.
    const float half = std::max(height, 2 * radius) * 0.5f;
    Vec3 axisOffset{0};
    axisOffset[axis] = half;
    const Vec3 c = Vec3(toWorld * Vec4(center, 1));
    const Vec3 top = Vec3(toWorld * Vec4(center + axisOffset, 1));
    const Vec3 botC = Vec3(toWorld * Vec4(center - axisOffset, 1));
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2 * math::kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vec3 b0 = point(a0, -half), b1 = point(a1, -half), t0 = point(a0, half), t1 = point(a1, half);
        const Vec3 mid = (b0 + b1 + t0 + t1) * 0.25f;
        AddQuad(b0, b1, t1, t0, mid - c, area);
        // Caps as fans; outward along the axis.
        const Vec3 capUp = top - c, capDown = botC - c;
        if (glm::dot(glm::cross(t0 - top, t1 - top), capUp) >= 0) AddTriangle(top, t0, t1, area);
        else AddTriangle(top, t1, t0, area);
        if (glm::dot(glm::cross(b0 - botC, b1 - botC), capDown) >= 0) AddTriangle(botC, b0, b1, area);
        else AddTriangle(botC, b1, b0, area);
    }
}

void NavGeometry::Append(const NavGeometry& other) {
    // Taken before the vertices are added, so the appended indices shift by the old count: with 12
    // vertices present, index 2 becomes 14.
    const int base = static_cast<int>(verts.size() / 3);
    for (size_t i = 0; i + 2 < other.verts.size(); i += 3) AddVertex({other.verts[i], other.verts[i + 1], other.verts[i + 2]});
    for (int t : other.tris) tris.push_back(base + t);
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
}

}  // namespace engine
