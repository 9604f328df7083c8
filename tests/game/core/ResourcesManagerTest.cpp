/*
 * Checks that resource lookups go by number and current stage, return the first matching entry and
 * give an empty result when nothing matches.
 */
#include "engine/scene/Scene.h"
#include "game/core/ResourcesManager.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

TEST(ResourcesManager, LookupsReturnTheFirstMatchOrEmpty) {
    Scene s;
    ResourcesManager::ResetForTests();
    auto* rm = ResourcesManager::instance();
    rm->tankResList = {{1, 1, {"Prefab/Tank/A"}, 2.f, "a"}, {1, 1, {"Prefab/Tank/B"}, 3.f, "b"}, {2, 1, {"Prefab/Tank/C"}, 4.f, "c"}};
    int stage = 1;
    // A static hook that captures a local by reference, so it must be cleared before the test
    // returns.
    ResourcesManager::currentStageNo = [&] { return stage; };
    EXPECT_EQ(rm->GetTankRes(1).tank.path, "Prefab/Tank/A") << "the earlier entry wins";
    EXPECT_TRUE(rm->GetTankRes(2).tank.empty()) << "no entry for this stage: empty, not another stage's";
    stage = 2;
    EXPECT_EQ(rm->GetTank(1).path, "Prefab/Tank/C");
    rm->itemDropResList = {{ItemType::Gold, {"Prefab/Item/Gold"}, "Sprites/Gold"}};
    EXPECT_TRUE(rm->GetItemDropObj(ItemType::Oil).empty());
    EXPECT_EQ(rm->GetItemDropIcon(ItemType::Gold), "Sprites/Gold");
    ResourcesManager::currentStageNo = nullptr;
}

}  // namespace
