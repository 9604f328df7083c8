#pragma once
// Triangle meshes on the CPU side. Every mesh of the game is flat-shaded: each triangle
// owns its three vertices and carries its face normal, which gives the chunky faceted
// look of the toys and keeps the vertex format tiny (position + normal).
//
// Winding: a triangle is front-facing when its corners run clockwise seen from outside
// (with +X right, +Y up, +Z forward this is the order whose cross product
// (b - a) x (c - a) points out of the surface).
#include "engine/scene/MathTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      // one per vertex, unit length
    std::vector<uint32_t> indices;  // three per triangle
    Vec3 boundsMin{0};
    Vec3 boundsMax{0};
    float boundsRadius = 0;  // around the local origin, for view culling
    uint64_t id = 0;         // unique per built mesh; the GPU cache is keyed by it

    size_t triangleCount() const { return indices.size() / 3; }
};

class MeshBuilder {
public:
    // Builds a flat-shaded mesh from a triangle list. Triangles with no area are dropped
    // (they would have no normal). Returns null when `indices` is not a whole number of
    // triangles or names a vertex that does not exist; `error` then says why.
    static std::shared_ptr<const MeshData> FromTriangles(const std::vector<Vec3>& vertices,
                                                         const std::vector<uint32_t>& indices,
                                                         std::string* error = nullptr);
    // For convex shapes: as FromTriangles, but each triangle is turned to face away from
    // `inside`, so generators need not care about corner order.
    static std::shared_ptr<const MeshData> ConvexFromTriangles(const std::vector<Vec3>& vertices,
                                                               const std::vector<uint32_t>& indices,
                                                               const Vec3& inside);
};

}  // namespace engine
