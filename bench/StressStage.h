#pragma once
// The stress stage: stage 1 with its enemy spawn points laid out on a fixed 4 m grid from
// the start onward, each group keeping its kind of enemy. More enemies take more ground
// instead of crowding the same ground, so the density the player meets stays the same.
#include "engine/scene/Template.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace bench {

inline constexpr float kSpacing = 4;       // metres between spawn points
inline constexpr float kHalfWidth = 20;    // the open floor's half width
inline constexpr float kFirstRow = 2;      // in front of the player's start

// The group whose area holds `z` (the groups follow one another along the stage).
inline size_t GroupAt(const std::vector<float>& groupStartZ, float z) {
    size_t g = 0;
    for (size_t i = 0; i < groupStartZ.size(); ++i)
        if (z >= groupStartZ[i]) g = i;
    return g;
}

inline std::shared_ptr<const engine::Template> SpreadStage(int enemies) {
    auto base = engine::Template::Load("Prefab/Stage/Stage_1");
    if (!base) return nullptr;
    engine::Json j = base->json();
    engine::Json* groups = nullptr;
    for (auto& child : j["children"])
        if (child.value("name", "") == "Groups") groups = &child;
    if (!groups) return nullptr;
    // Each group keeps its kinds of enemy; its own markers are replaced by grid points.
    std::vector<engine::Json> kinds;
    std::vector<float> startZ;
    for (auto& group : (*groups)["children"]) {
        engine::Json kept = engine::Json::array(), marker;
        float minZ = 1e9f;
        for (auto& child : group["children"]) {
            bool isMarker = false;
            for (auto& c : child.value("components", engine::Json::array())) isMarker |= c.value("type", "") == "StageEnemy";
            if (!isMarker) {
                kept.push_back(child);
                continue;
            }
            if (marker.is_null()) marker = child;
            minZ = std::min(minZ, child["position"][2].get<float>());
        }
        group["children"] = kept;
        kinds.push_back(marker);
        startZ.push_back(startZ.empty() ? -1e9f : minZ - kSpacing);
    }
    const int columns = static_cast<int>(2 * kHalfWidth / kSpacing) + 1;
    for (int i = 0; i < enemies; ++i) {
        const float x = -kHalfWidth + static_cast<float>(i % columns) * kSpacing;
        const float z = kFirstRow + static_cast<float>(i / columns) * kSpacing;
        const size_t g = GroupAt(startZ, z);
        if (kinds[g].is_null()) return nullptr;
        engine::Json copy = kinds[g];
        copy["name"] = "Spawn_" + std::to_string(i);
        copy["position"] = {x, 0, z};
        (*groups)["children"][g]["children"].push_back(copy);
    }
    return engine::Template::FromJson("StressStage", j);
}

}  // namespace bench
