#pragma once
// A small headless scene for the player's tank: the stage manager with a bare stage holding
// the player's root (player, health, body) with a stand-in model, the play session and the
// game camera. Enemies are bare objects whose components tests set directly. The shipped
// content is reachable for tests that instantiate templates.
#include "engine/scene/MathTypes.h"
#include "engine/scene/Scene.h"
#include "game/data/GameEnums.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace game {
class Enemy;
class EnemyVehicle;
class EnemyPrison;
class EnemyBoss;
class Player;
class Stage;
class TankHealth;
}  // namespace game

namespace playtest {

using support::TempFolder;

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Advances `seconds` of frames of `dt` each.
    void Run(float seconds, float dt = kFrame);

    game::Enemy* MakeEnemy(const engine::Vec3& pos, game::EnemyType type = game::EnemyType::Tank);
    game::EnemyVehicle* MakeVehicle(const engine::Vec3& pos);
    game::EnemyPrison* MakePrison(const engine::Vec3& pos);
    game::EnemyBoss* MakeBoss(const engine::Vec3& pos);

    static constexpr float kFrame = 0.02f;
    std::unique_ptr<TempFolder> data_;
    std::unique_ptr<engine::Scene> scene_;
    game::Stage* stage_ = nullptr;
    game::Player* player_ = nullptr;
    game::TankHealth* health_ = nullptr;
};

void ResetManagers();

}  // namespace playtest
