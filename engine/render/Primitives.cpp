/*
 * Generates the built-in meshes and hands them out by name. The round shapes are profiles of
 * (radius, y) points that Revolve spins around Y, while the box lists its faces directly; both
 * leave the facing of triangles to MeshBuilder, which turns them away from an inside point. The
 * flat plane and quad have no inside, so their index order alone decides which side shows. Get
 * builds a shape on first request and shares it from then on.
 */
#include "engine/render/Primitives.h"

#include <cmath>
#include <map>
#include <mutex>

namespace engine {
namespace {

// Collects points and triangle indices for MeshBuilder. Corners may be shared and in either
// winding here, since the builder splits them and turns the faces.
struct Soup {
    std::vector<Vec3> v;
    std::vector<uint32_t> i;
    uint32_t Add(const Vec3& p) {
        v.push_back(p);
        return static_cast<uint32_t>(v.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) { i.insert(i.end(), {a, b, c}); }
    // Splits along the a-c diagonal, so the corners must follow the outline of the face; a crossed
    // order would give overlapping triangles.
    void QuadIdx(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

Vec3 Ring(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

// A surface of revolution around Y through the given (radius, y) profile, top to bottom;
// a profile point of radius 0 closes the shape there.
std::shared_ptr<const MeshData> Revolve(const std::vector<Vec2>& profile, int segments, const Vec3& inside) {
    Soup s;
    std::vector<std::vector<uint32_t>> rings;
    for (const Vec2& p : profile) {
        std::vector<uint32_t> r;
        // A profile point of radius 0 still adds a full ring, with its points all in one place.
        // Each quad touching it then has one triangle without area, which MeshBuilder drops.
        for (int k = 0; k < segments; ++k) r.push_back(s.Add(Ring(2 * math::kPi * k / segments, p.x, p.y)));
        rings.push_back(std::move(r));
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int k = 0; k < segments; ++k) {
            // The last segment joins back to the first: with 16 segments, k = 15 gives n = 0.
            int n = (k + 1) % segments;
            s.QuadIdx(rings[r][k], rings[r][n], rings[r + 1][n], rings[r + 1][k]);
        }
    // Caps where the profile ends at a non-zero radius.
    auto cap = [&](const std::vector<uint32_t>& ring, float y) {
        uint32_t c = s.Add({0, y, 0});
        for (int k = 0; k < segments; ++k) s.Tri(c, ring[k], ring[(k + 1) % segments]);
    };
    // A radius of exactly 0 has already closed the shape, so a cap there would only add empty
    // triangles.
    if (profile.front().x > 0) cap(rings.front(), profile.front().y);
    if (profile.back().x > 0) cap(rings.back(), profile.back().y);
    return MeshBuilder::ConvexFromTriangles(s.v, s.i, inside);
}

}  // namespace

std::shared_ptr<const MeshData> Primitives::Box() {
    Soup s;
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            for (int z = 0; z < 2; ++z) s.Add({x - 0.5f, y - 0.5f, z - 0.5f});
    // Matches the order in which the loops above add corners, z fastest: id(1, 0, 1) is 5, the
    // corner at (0.5, -0.5, 0.5). Changing either one means changing the other.
    auto id = [](int x, int y, int z) { return static_cast<uint32_t>(x * 4 + y * 2 + z); };
    s.QuadIdx(id(0, 0, 0), id(0, 1, 0), id(0, 1, 1), id(0, 0, 1));  // -X
    s.QuadIdx(id(1, 0, 0), id(1, 1, 0), id(1, 1, 1), id(1, 0, 1));  // +X
    s.QuadIdx(id(0, 0, 0), id(1, 0, 0), id(1, 0, 1), id(0, 0, 1));  // -Y
    s.QuadIdx(id(0, 1, 0), id(1, 1, 0), id(1, 1, 1), id(0, 1, 1));  // +Y
    s.QuadIdx(id(0, 0, 0), id(1, 0, 0), id(1, 1, 0), id(0, 1, 0));  // -Z
    s.QuadIdx(id(0, 0, 1), id(1, 0, 1), id(1, 1, 1), id(0, 1, 1));  // +Z
    return MeshBuilder::ConvexFromTriangles(s.v, s.i, Vec3(0));
}

std::shared_ptr<const MeshData> Primitives::Sphere(int segments, int rings) {
    std::vector<Vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        float a = math::kPi * r / rings;  // 0 at the top
        profile.push_back({0.5f * std::sin(a), 0.5f * std::cos(a)});
    }
    // The sine of a rounded pi is not exactly 0, so the poles are set by hand; a tiny positive
    // radius would get a cap. With the default 16 segments and 10 rings this leaves 16 triangles
    // at each pole and 32 in each of the 8 bands between, 288 in all.
    profile.front().x = profile.back().x = 0;
    return Revolve(profile, segments, Vec3(0));
}

std::shared_ptr<const MeshData> Primitives::Cylinder(int segments) {
    return Revolve({{0.5f, 1.f}, {0.5f, -1.f}}, segments, Vec3(0));
}

std::shared_ptr<const MeshData> Primitives::Cone(int segments) {
    // The inside point sits on the axis a quarter of the height above the base, clear of both the
    // base and the slanted side.
    return Revolve({{0.f, 0.5f}, {0.5f, -0.5f}}, segments, Vec3(0, -0.25f, 0));
}

std::shared_ptr<const MeshData> Primitives::Capsule(int segments, int capRings) {
    std::vector<Vec2> profile;
    for (int r = 0; r <= capRings; ++r) {
        float a = 0.5f * math::kPi * r / capRings;
        profile.push_back({0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    // Starts again at radius 0.5 but at y = -0.5, where the upper cap ended at y = 0.5. Revolve
    // joins those two rings, and that band is the straight side.
    for (int r = 0; r <= capRings; ++r) {
        float a = 0.5f * math::kPi * r / capRings;
        profile.push_back({0.5f * std::cos(a), -0.5f - 0.5f * std::sin(a)});
    }
    profile.front().x = profile.back().x = 0;
    return Revolve(profile, segments, Vec3(0));
}

std::shared_ptr<const MeshData> Primitives::Plane() {
    std::vector<Vec3> v{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Clockwise seen from above (+Y): -Z corner, then toward +Z first.
    return MeshBuilder::FromTriangles(v, {0, 3, 2, 0, 2, 1});
}

std::shared_ptr<const MeshData> Primitives::Quad() {
    std::vector<Vec3> v{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    // Faces -Z: toward a camera that looks along +Z at it.
    return MeshBuilder::FromTriangles(v, {0, 3, 2, 0, 2, 1});
}

// Lists the names that Get accepts, so a new primitive has to be added in both. Quad is in neither
// and is reached only through its own function.
const std::vector<std::string_view>& Primitives::Names() {
    static const std::vector<std::string_view> names{"box", "sphere", "cylinder", "cone", "capsule", "plane"};
    return names;
}

std::shared_ptr<const MeshData> Primitives::Get(std::string_view name) {
    static std::mutex mu;
    static std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> cache;
    // Held while building too, so two threads asking for the same new shape cannot both build it
    // and end up with different mesh ids.
    std::lock_guard lock(mu);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<const MeshData> m;
    if (name == "box") m = Box();
    else if (name == "sphere") m = Sphere();
    else if (name == "cylinder") m = Cylinder();
    else if (name == "cone") m = Cone();
    else if (name == "capsule") m = Capsule();
    else if (name == "plane") m = Plane();
    else return nullptr;
    // The cache keeps its own reference, so a primitive stays alive when no renderer uses it.
    // Unknown names return earlier and are not stored.
    cache.emplace(std::string(name), m);
    return m;
}

}  // namespace engine

