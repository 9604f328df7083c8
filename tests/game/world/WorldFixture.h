#pragma once
// The whole game booted headless in this process on the shipped content, with a fresh data
// folder per test: boot scene, play scene, stage 1 built and play started. Tests then reach
// into the live stage, move things, and advance the same frame loop the game runs.
#include "app/GameApp.h"
#include "engine/scene/MathTypes.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game {
class Enemy;
class Player;
class Stage;
class StageGroup;
}  // namespace game

namespace worldtest {

using support::TempFolder;

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Advances the game by `seconds` of 60 Hz frames.
    void Run(float seconds);
    // Runs frames until `done` holds or `limit` seconds pass; true when it held.
    template <class F> bool RunUntil(F done, float limit) {
        for (float t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            Run(kFrame);
        }
        return done();
    }
    // Waits for the first quest's opening popup and taps GO!, as a new player does before
    // fighting: every gun holds fire while the popup is up.
    void ReadQuestIntro();

    // Saves the radar level and rebuilds the stage as the play session does, then waits
    // for play to start again.
    void ReloadWithRadar(int level);
    // Every quest of the play stage complete and claimed but the last, whose reward waits
    // (the panel is refreshed to show it).
    static void LeaveLastQuestToClaim();

    game::Stage* stage() const;
    game::Player* player() const;
    std::vector<game::Enemy*> Enemies(int enemyType) const;
    game::StageGroup* Group(int groupNo) const;
    // Takes the player's tank out of the fight: hidden, and every enemy told it left.
    void SidelinePlayer();

    static constexpr float kFrame = 1.f / 60.f;
    std::unique_ptr<TempFolder> data_;
    std::unique_ptr<app::GameApp> game_;
};

float GroundDistance(const engine::Vec3& a, const engine::Vec3& b);

}  // namespace worldtest
