#pragma once
// Stage 1 with the first quest read and the player's tank sidelined, so that what a test
// builds beside the start is neither shot at nor spared by a popup; the wall clock is let
// go again after each test.
#include "WorldFixture.h"

#include "engine/platform/WallClock.h"
#include "engine/scene/Scene.h"
#include "game/stage/Item_DropBox.h"

#include <optional>
#include <vector>

namespace worldtest {

class QuietStageTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Nothing takes damage while the first quest's popup is up.
        ReadQuestIntro();
        SidelinePlayer();
    }
    void TearDown() override {
        engine::WallClock::SetNowForTests(std::nullopt);
        WorldTest::TearDown();
    }
    static std::vector<game::Item_DropBox*> Boxes() {
        return engine::Scene::Current()->FindObjectsOfType<game::Item_DropBox>();
    }
};

}  // namespace worldtest
