/*
 * Turns a draw list into runs sharing variant, mesh and mirroring: filter, sort if allowed, then
 * merge neighbours in one pass.
 */
#include "engine/render/InstanceBatch.h"

#include <algorithm>
#include <tuple>

namespace engine {

void BatchInstances(const std::vector<DrawItem>& items, const std::vector<int>& variants, bool keepOrder,
                    InstanceBatches& out) {
    out.runs.clear();
    out.order.clear();
    for (uint32_t i = 0; i < items.size(); ++i)
        if (variants[i] >= 0) out.order.push_back(i);
    auto key = [&](uint32_t i) { return std::make_tuple(variants[i], items[i].mesh->id, items[i].mirrored); };
    if (!keepOrder)
        std::stable_sort(out.order.begin(), out.order.end(), [&](uint32_t a, uint32_t b) { return key(a) < key(b); });
    for (uint32_t k = 0; k < out.order.size(); ++k) {
        const uint32_t i = out.order[k];
        // Comparing with the run's first item is enough, since its items share one key. Keys A, A,
        // B, A give runs (first, count) of (0, 2), (2, 1), (3, 1).
        if (!out.runs.empty() && key(out.order[out.runs.back().first]) == key(i)) {
            ++out.runs.back().count;
            continue;
        }
        out.runs.push_back({items[i].mesh, variants[i], items[i].mirrored, k, 1});
    }
}

}  // namespace engine
