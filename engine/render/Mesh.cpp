/*
 * Turns an indexed triangle list into a flat-shaded mesh with normals and bounds. Both public
 * builders share one routine, which checks the indices first and then writes three fresh vertices
 * for each triangle it keeps. Corner order is left as given unless the caller supplies an inside
 * point to turn the faces away from.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>

namespace engine {
namespace {
// Atomic, so meshes built on different threads still get different ids.
std::atomic<uint64_t> gNextMeshId{1};

std::shared_ptr<const MeshData> Build(const std::vector<Vec3>& v, const std::vector<uint32_t>& idx,
                                      const Vec3* inside, std::string* error) {
    if (idx.size() % 3 != 0) {
        if (error) *error = "the index list is not a whole number of triangles";
        return nullptr;
    }
    for (uint32_t i : idx)
        if (i >= v.size()) {
            if (error) *error = "an index names vertex " + std::to_string(i) + " of " + std::to_string(v.size());
            return nullptr;
        }
    auto m = std::make_shared<MeshData>();
    m->positions.reserve(idx.size());
    m->normals.reserve(idx.size());
    m->indices.reserve(idx.size());
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        Vec3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
        Vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // The length is twice the triangle's area. The negated test also drops a NaN length, which
        // a plain "less than" would let through to the division.
        if (!(len > 1e-9f)) continue;
        n /= len;
        if (inside && glm::dot(n, (a + b + c) / 3.f - *inside) < 0) {
            // Swapping two corners reverses the cross product, so winding and normal have to flip
            // together.
            std::swap(b, c);
            n = -n;
        }
        for (const Vec3& p : {a, b, c}) {
            m->indices.push_back(static_cast<uint32_t>(m->positions.size()));
            m->positions.push_back(p);
            m->normals.push_back(n);
        }
    }
    if (!m->positions.empty()) {
        m->boundsMin = m->boundsMax = m->positions[0];
        for (const Vec3& p : m->positions) {
            m->boundsMin = glm::min(m->boundsMin, p);
            m->boundsMax = glm::max(m->boundsMax, p);
            // Measured from the local origin and not from the middle of the box, so an off-centre
            // mesh gets a larger radius.
            m->boundsRadius = std::max(m->boundsRadius, glm::length(p));
        }
    }
    m->id = gNextMeshId++;
    return m;
}
}  // namespace

std::shared_ptr<const MeshData> MeshBuilder::FromTriangles(const std::vector<Vec3>& v, const std::vector<uint32_t>& idx,
                                                           std::string* error) {
    return Build(v, idx, nullptr, error);
}

std::shared_ptr<const MeshData> MeshBuilder::ConvexFromTriangles(const std::vector<Vec3>& v,
                                                                 const std::vector<uint32_t>& idx, const Vec3& inside) {
    return Build(v, idx, &inside, nullptr);
}

}  // namespace engine
