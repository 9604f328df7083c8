#include "engine/render/InstanceBatch.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

MeshData MeshWithId(uint64_t id) {
    MeshData m;
    m.id = id;
    return m;
}

struct Batched {
    std::vector<InstanceRun> runs;
    std::vector<uint32_t> order;
};

Batched Batch(const std::vector<DrawItem>& items, const std::vector<int>& variants, bool keepOrder) {
    InstanceBatches out;
    BatchInstances(items, variants, keepOrder, out);
    return {out.runs, out.order};
}

}  // namespace

TEST(InstanceBatch, GathersCopiesOfAMeshPerVariantAndFacingKeepingTheirOrder) {
    const MeshData a = MeshWithId(1), b = MeshWithId(2);
    // Items come sorted near to far within a mesh; a run keeps that order for the depth test.
    std::vector<DrawItem> items(6);
    const MeshData* meshes[] = {&a, &b, &a, &a, &b, &a};
    for (size_t i = 0; i < items.size(); ++i) items[i].mesh = meshes[i];
    items[5].mirrored = true;
    const std::vector<int> variants = {3, 3, 3, 1, 3, 3};
    Batched r = Batch(items, variants, false);
    ASSERT_EQ(r.runs.size(), 4u);
    // Variant 1 first, then mesh a (facing, then mirrored), then mesh b.
    EXPECT_EQ(r.order, (std::vector<uint32_t>{3, 0, 2, 5, 1, 4}));
    struct Want { const MeshData* mesh; int variant; bool mirrored; uint32_t first, count; };
    const Want want[] = {{&a, 1, false, 0, 1}, {&a, 3, false, 1, 2}, {&a, 3, true, 3, 1}, {&b, 3, false, 4, 2}};
    for (size_t k = 0; k < r.runs.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r.runs[k].mesh, want[k].mesh);
        EXPECT_EQ(r.runs[k].variant, want[k].variant);
        EXPECT_EQ(r.runs[k].mirrored, want[k].mirrored);
        EXPECT_EQ(r.runs[k].first, want[k].first);
        EXPECT_EQ(r.runs[k].count, want[k].count);
    }
}

TEST(InstanceBatch, BlendedItemsKeepTheirOrderAndLeftOutItemsDrawNothing) {
    const MeshData a = MeshWithId(1), b = MeshWithId(2);
    std::vector<DrawItem> items(5);
    const MeshData* meshes[] = {&a, &a, &b, &a, &a};
    for (size_t i = 0; i < items.size(); ++i) items[i].mesh = meshes[i];
    // Far to near: a, a, b, a, a must not become a x4 then b; item 4 is left out.
    Batched r = Batch(items, {0, 0, 0, 0, -1}, true);
    EXPECT_EQ(r.order, (std::vector<uint32_t>{0, 1, 2, 3}));
    ASSERT_EQ(r.runs.size(), 3u);
    EXPECT_EQ(r.runs[0].count, 2u);
    EXPECT_EQ(r.runs[1].mesh, &b);
    EXPECT_EQ(r.runs[2].first, 3u);
    EXPECT_EQ(r.runs[2].count, 1u);

    Batched none = Batch(items, {-1, -1, -1, -1, -1}, false);
    EXPECT_TRUE(none.runs.empty());
    EXPECT_TRUE(none.order.empty());
}
