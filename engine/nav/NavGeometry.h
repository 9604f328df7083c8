#pragma once
// The triangle soup a navigation mesh is baked from, in world space. Walkable triangles
// become floor where they are flat enough; obstacle triangles only take space away, so
// the tops of crates and walls never become floor.
#include "engine/scene/EnumNames.h"
#include "engine/scene/MathTypes.h"

#include <vector>

namespace engine {

enum class NavArea { Walkable = 0, Obstacle = 1 };

struct NavGeometry {
    std::vector<float> verts;            // x, y, z per vertex
    std::vector<int> tris;               // three vertex indices per triangle
    std::vector<NavArea> areas;          // one per triangle
    Vec3 bmin{0}, bmax{0};

    bool empty() const { return tris.empty(); }
    int triangleCount() const { return static_cast<int>(areas.size()); }

    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, NavArea area);
    // An oriented box: `center` and `size` in the space of `toWorld`.
    void AddBox(const Mat4& toWorld, const Vec3& center, const Vec3& size, NavArea area);
    // A prism of `sides` around `axis` (0 = x, 1 = y, 2 = z); capsules and spheres are
    // baked as these, which is close enough at agent scale.
    void AddCylinder(const Mat4& toWorld, const Vec3& center, float radius, float height, int axis, NavArea area,
                     int sides = 8);
    void Append(const NavGeometry& other);

private:
    int AddVertex(const Vec3& v);
    // Adds a face whose outward normal is `outward`, fixing the winding to match.
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward, NavArea area);
};

}  // namespace engine

TANK_ENUM_NAMES(engine::NavArea, {"Walkable", 0}, {"Obstacle", 1});
