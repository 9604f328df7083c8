/*
 * Checks the built-in primitive shapes and the meshes built from plain vertex and index lists. One
 * table-driven test walks the raw triangles of a primitive and compares them with hand-written
 * bounds; another feeds lists to MeshBuilder::FromTriangles and expects either a mesh or an error
 * text. The remaining tests cover mesh sharing, the facing of the box and the quad, and the ids of
 * built meshes.
 */
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// The name is both the key for Primitives::Get and the test's suffix. The bounds are in the mesh's
// own space, before any transform.
struct PrimitiveCase {
    std::string name;
    Vec3 boundsMin, boundsMax;
    Vec3 inside;  // a point inside the (convex) shape
    bool closed;  // every normal points away from `inside`
};

class PrimitiveMeshes : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshes, FlatShadedWithUnitOutwardNormals) {
    const auto& c = GetParam();
    auto m = Primitives::Get(c.name);
    ASSERT_NE(m, nullptr);
    ASSERT_GT(m->triangleCount(), 0u);
    ASSERT_EQ(m->indices.size() % 3, 0u);
    ASSERT_EQ(m->positions.size(), m->normals.size());
    // Flat shading: every triangle has its own three corners.
    EXPECT_EQ(m->positions.size(), m->indices.size());
    // Three tests per triangle: the normal has unit length, the cross product of its edges points
    // the same way, and the normal points away from the inner point. The last one compares with
    // the triangle's centroid and holds for convex shapes only.
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        const Vec3& a = m->positions[m->indices[t]];
        const Vec3& b = m->positions[m->indices[t + 1]];
        const Vec3& cc = m->positions[m->indices[t + 2]];
        const Vec3& n = m->normals[m->indices[t]];
        ASSERT_NEAR(glm::length(n), 1.f, 1e-5f) << c.name << " triangle " << t / 3;
        // Corner order agrees with the stored normal (front faces are what we see).
        EXPECT_GT(glm::dot(glm::cross(b - a, cc - a), n), 0) << c.name << " triangle " << t / 3;
        if (c.closed) {
            EXPECT_GT(glm::dot(n, (a + b + cc) / 3.f - c.inside), 0) << c.name << " triangle " << t / 3;
        }
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(m->boundsMin[k], c.boundsMin[k], 1e-4f) << c.name;
        EXPECT_NEAR(m->boundsMax[k], c.boundsMax[k], 1e-4f) << c.name;
    }
    // The culling sphere holds every corner and is no bigger than the box around them.
    for (const Vec3& p : m->positions) EXPECT_LE(glm::length(p), m->boundsRadius + 1e-5f) << c.name;
    // The sphere is centred on the mesh's origin, not on the middle of its bounds. The larger
    // reach per axis gives the farthest box corner: (.5, .5, .5) for the box, so a radius of at
    // most about 0.866.
    EXPECT_LE(m->boundsRadius, glm::length(glm::max(-c.boundsMin, c.boundsMax)) + 1e-5f) << c.name;
}

// The cone's inner point sits below the middle, nearer its wide end. The plane has no inside, so a
// point one unit below it stands in and makes the test ask for normals that point up.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveMeshes,
    ::testing::Values(PrimitiveCase{"box", {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}, {0, 0, 0}, true},
                      PrimitiveCase{"sphere", {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}, {0, 0, 0}, true},
                      PrimitiveCase{"cylinder", {-.5f, -1, -.5f}, {.5f, 1, .5f}, {0, 0, 0}, true},
                      PrimitiveCase{"capsule", {-.5f, -1, -.5f}, {.5f, 1, .5f}, {0, 0, 0}, true},
                      PrimitiveCase{"cone", {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}, {0, -0.25f, 0}, true},
                      PrimitiveCase{"plane", {-5, 0, -5}, {5, 0, 5}, {0, -1, 0}, true}),
    [](const auto& info) { return info.param.name; });

TEST(PrimitiveMeshesNames, KnownNamesShareOneMeshAndUnknownIsNull) {
    for (auto name : Primitives::Names()) {
        auto a = Primitives::Get(name);
        ASSERT_NE(a, nullptr) << name;
        // Compares the pointers, so an equal copy would not pass.
        EXPECT_EQ(a, Primitives::Get(name)) << name << " is built once";
    }
    EXPECT_EQ(Primitives::Get("teapot"), nullptr);
    EXPECT_EQ(Primitives::Get("Box"), nullptr) << "names are exact";
}

TEST(PrimitiveMeshesNames, BoxHasTwelveTrianglesAndSixNormalDirections) {
    auto m = Primitives::Box();
    EXPECT_EQ(m->triangleCount(), 12u);
    // Slots hold +x, -x, +y, -y, +z, -z. Twelve triangles over six directions make two each, and
    // with three normals per triangle each slot must reach 6.
    int perAxis[6] = {};
    for (const Vec3& n : m->normals)
        for (int k = 0; k < 3; ++k) {
            if (n[k] > 0.99f) ++perAxis[k * 2];
            if (n[k] < -0.99f) ++perAxis[k * 2 + 1];
        }
    for (int d = 0; d < 6; ++d) EXPECT_EQ(perAxis[d], 6) << "two triangles face direction " << d;
}

TEST(PrimitiveMeshesNames, QuadFacesTheCameraLookingAlongZ) {
    auto m = Primitives::Quad();
    EXPECT_EQ(m->triangleCount(), 2u);
    // A normal along -z points back at a camera that looks along +Z.
    for (const Vec3& n : m->normals) EXPECT_NEAR(n.z, -1.f, 1e-6f);
}

// The triangle count is what remains after building, and it is read only when ok is true.
struct CustomCase {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    bool ok;
    size_t triangles;
};

class CustomMeshes : public ::testing::TestWithParam<CustomCase> {};

TEST_P(CustomMeshes, BuildsOrExplains) {
    const auto& c = GetParam();
    std::string err;
    auto m = MeshBuilder::FromTriangles(c.vertices, c.indices, &err);
    // A failure must give both a null mesh and a reason; either one alone is not enough.
    if (!c.ok) {
        EXPECT_EQ(m, nullptr);
        EXPECT_FALSE(err.empty());
        return;
    }
    ASSERT_NE(m, nullptr) << err;
    EXPECT_EQ(m->triangleCount(), c.triangles);
    for (const Vec3& n : m->normals) EXPECT_NEAR(glm::length(n), 1.f, 1e-5f);
}

// Points 0, 2 and 3 lie on the x axis, so the triangle 0, 2, 3 has no area and is dropped, leaving
// one of two. Four points also make index 4 the first one out of range.
const std::vector<Vec3> kTri{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 0, 0}};
INSTANTIATE_TEST_SUITE_P(
    Inline, CustomMeshes,
    ::testing::Values(CustomCase{"one_triangle", kTri, {0, 1, 2}, true, 1},
                      CustomCase{"degenerate_dropped", kTri, {0, 1, 2, 0, 2, 3}, true, 1},
                      CustomCase{"index_out_of_range", kTri, {0, 1, 4}, false, 0},
                      CustomCase{"not_whole_triangles", kTri, {0, 1}, false, 0}),
    [](const auto& info) { return info.param.name; });

// The same input is built twice, so an id worked out from the content would fail. Zero is ruled
// out as an id of a built mesh.
TEST(CustomMeshIds, EveryBuiltMeshHasItsOwnId) {
    auto a = MeshBuilder::FromTriangles(kTri, {0, 1, 2});
    auto b = MeshBuilder::FromTriangles(kTri, {0, 1, 2});
    EXPECT_NE(a->id, 0u);
    EXPECT_NE(a->id, b->id);
}

}  // namespace
