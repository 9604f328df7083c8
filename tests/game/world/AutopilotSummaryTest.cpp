// The autopilot's summary on the live stage: it counts what really happened to the tank.
#include "WorldFixture.h"

#include "app/Autopilot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"

namespace worldtest {
namespace {

class AutopilotSummaryTest : public WorldTest {};

// Dying refills the tank's health record at once (the item abilities are reset), so a
// count that watched the record alone saw no death at all.
TEST_F(AutopilotSummaryTest, EveryDestructionOfTheTankIsADeath) {
    auto* pilot = game_->scene().CreateGameObject("Autopilot")->AddComponent<app::Autopilot>();
    Run(0.2f);
    ASSERT_EQ(pilot->summary().deaths, 0);
    for (int death = 1; death <= 2; ++death) {
        SCOPED_TRACE(death);
        game::Player* p = player();
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(RunUntil([&] { return !p->isDie && p->gameObject()->activeInHierarchy(); }, 5.f)) << "revived";
        auto* health = p->GetComponent<game::TankHealth>();
        ASSERT_NE(health, nullptr);
        health->TakeDamage(health->maxHp * 2, true);
        ASSERT_TRUE(p->isDie);
        Run(0.2f);
        EXPECT_EQ(pilot->summary().deaths, death);
        Run(0.5f);
        EXPECT_EQ(pilot->summary().deaths, death) << "one death is counted once";
    }
}

}  // namespace
}  // namespace worldtest
