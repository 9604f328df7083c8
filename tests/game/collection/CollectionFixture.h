#pragma once
// A bare headless scene for the collection screens: the game's managers on demand, a fresh
// data folder, the shipped content reachable, and helpers that build small screens out of
// plain objects so each case shows its faces directly.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/UIMessageProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
class UI_ItemInventoryCharacter;
class UI_ItemStuffInfo;
}  // namespace game

namespace collectiontest {

class CollectionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Advances `seconds` of frames of kFrame each.
    void Run(float seconds);
    // A child object, shown.
    engine::GameObject* Face(engine::GameObject* parent, const std::string& name);
    // A character item with every face as a shown child.
    game::UI_ItemInventoryCharacter* MakeCharacter(engine::GameObject* parent, int no, bool unlock, bool inven);
    // A stage item with every face as a shown child.
    game::UI_ItemStuffInfo* MakeStuffInfo(engine::GameObject* parent, int totalStageNo);

    static constexpr float kFrame = 0.02f;
    std::unique_ptr<support::TempFolder> data_;
    std::unique_ptr<engine::Scene> scene_;
};

// Messages of the bus heard by a listener the test adds with AddListener(&Hear).
std::vector<game::UIMessage>& Heard();
void Hear(game::UIMessage m);

inline bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }

}  // namespace collectiontest
