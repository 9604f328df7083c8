// An enemy's life on the live stage: regeneration when left alone, death with its
// countdown on the widget, and respawn where it stood with full health.
#include "WorldFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/GameEnums.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/UIEnemyInfo.h"
#include "game/play/TankHealth.h"

namespace worldtest {
namespace {

using game::Enemy;
using game::EnemyType;

// Every stage test here parks the player with SidelinePlayer, takes a tank from FirstTank and
// hurts it through TakeDamage, the blow a gun would deal. Run then moves the stage on, so
// regeneration and respawn happen in game time. Results are read twice, from TankHealth and from
// the widget's bar, because the two must agree. FirstTank gives null on a stage without tanks, so
// each test asserts it before use. The last test needs no stage and calls the countdown's
// formatter directly.
class EnemyLifeTest : public WorldTest {
protected:
    Enemy* FirstTank() {
        auto tanks = Enemies(static_cast<int>(EnemyType::Tank));
        return tanks.empty() ? nullptr : tanks.front();
    }
    static float Hp(Enemy* e) { return e->tankHealth->m_CurrentHealth; }
    static float Bar(Enemy* e) { return e->uiEnemyInfo->hp->value(); }
};

TEST_F(EnemyLifeTest, UntouchedEnemyHealsEveryBeatAfterThreeQuietSeconds) {
    SidelinePlayer();
    Enemy* e = FirstTank();
    ASSERT_NE(e, nullptr);
    const float recovery = e->enemyInfo.abilityInfo.hpRecovery;
    ASSERT_GT(recovery, 0) << "stage 1 tanks heal by the table's HpRecovery";
    const float max = e->tankHealth->maxHp;
    e->tankHealth->TakeDamage(20, false);
    ASSERT_FLOAT_EQ(Hp(e), max - 20);
    ASSERT_FLOAT_EQ(Bar(e), max - 20) << "the widget's bar follows the hit";
    // Both timers restart from zero here, so the waits below count from this line: 3 s of quiet
    // plus one 1.5 s beat puts the first heal at 4.5 s.
    e->recoveryStartTime = 0;
    e->recoveryTime = 0;

    Run(4.3f);
    EXPECT_FLOAT_EQ(Hp(e), max - 20) << "no healing in the first 4.5 s of peace";
    // Now 4.7 s in, past the first tick at 4.5 s. The next Run reaches 6.2 s, past the second at 6
    // s and short of a third at 7.5 s.
    Run(0.4f);
    EXPECT_FLOAT_EQ(Hp(e), max - 20 + recovery) << "first tick at about 4.5 s";
    Run(1.5f);
    EXPECT_FLOAT_EQ(Hp(e), max - 20 + 2 * recovery) << "then one tick every 1.5 s";
    EXPECT_FLOAT_EQ(Bar(e), Hp(e));

    // Engaged again: the quiet timer stops at once and nothing heals.
    e->isTarget = true;
    const float engaged = Hp(e);
    // 6 s is longer than the 4.5 s a fresh heal takes, so a quiet timer that still ran would show
    // up here.
    Run(6.f);
    EXPECT_FLOAT_EQ(Hp(e), engaged);
    EXPECT_FLOAT_EQ(e->recoveryStartTime, 0);
}

TEST_F(EnemyLifeTest, HealingStopsAtTheMaximum) {
    SidelinePlayer();
    Enemy* e = FirstTank();
    ASSERT_NE(e, nullptr);
    const float max = e->tankHealth->maxHp;
    e->tankHealth->TakeDamage(1, false);
    // 5 s covers the first tick at 4.5 s. Only 1 hp is missing, so a larger recovery would
    // overshoot if it were not capped.
    Run(5.f);
    EXPECT_FLOAT_EQ(Hp(e), max);
    EXPECT_FLOAT_EQ(Bar(e), max);
}

TEST_F(EnemyLifeTest, KilledEnemyCountsDownOnItsWidgetAndRespawnsWhereItStood) {
    SidelinePlayer();
    Enemy* e = FirstTank();
    ASSERT_NE(e, nullptr);
    Run(2.f);  // let it wander off its marker first
    const float respawn = e->enemyInfo.abilityInfo.respawnTime;
    ASSERT_GT(respawn, 2);
    e->tankHealth->TakeDamage(e->tankHealth->maxHp + 50, false);
    // Read before another frame runs, so this is the exact spot of death and not the marker it has
    // wandered from.
    const engine::Vec3 fellAt = e->transform()->position();

    ASSERT_TRUE(e->isDie);
    EXPECT_FALSE(e->tank->activeSelf()) << "the model hides while dead";
    EXPECT_FLOAT_EQ(e->remainRespawnTime, respawn);
    game::UIEnemyInfo* ui = e->uiEnemyInfo.Get();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->respawnTime->gameObject()->activeSelf());
    EXPECT_FALSE(ui->hp->gameObject()->activeSelf());

    // A second death while down changes nothing.
    e->tankHealth->TakeDamage(10, false);
    e->OnDie();
    EXPECT_FLOAT_EQ(e->remainRespawnTime, respawn);

    // Leaves 1.8 s on the countdown, which rounds to "2 sec".
    Run(respawn - 1.8f);
    EXPECT_TRUE(e->isDie);
    EXPECT_EQ(ui->respawnTime->text, "2 sec") << "the countdown is shown in whole seconds";
    EXPECT_LT(GroundDistance(e->transform()->position(), fellAt), 0.05f) << "a dead enemy does not move";

    // Passes the last 1.8 s and leaves about 0.2 s alive, so the distance allowed below is wider
    // than for the dead tank.
    Run(2.f);
    EXPECT_FALSE(e->isDie);
    EXPECT_TRUE(e->tank->activeSelf());
    EXPECT_FLOAT_EQ(Hp(e), e->tankHealth->maxHp);
    EXPECT_FLOAT_EQ(Bar(e), e->tankHealth->maxHp);
    EXPECT_FALSE(ui->respawnTime->gameObject()->activeSelf());
    EXPECT_TRUE(ui->hp->gameObject()->activeSelf());
    EXPECT_LT(GroundDistance(e->transform()->position(), fellAt), 0.5f) << "it comes back where it fell";
}

TEST(EnemyInfoText, CountdownIsWholeSecondsWithGrouping) {
    struct Case { float time; const char* text; };
    // Times round to the nearest second: 125.6 goes up to 126 and 0.4 goes down to 0. A negative
    // time shows as 0.
    for (Case c : {Case{125.6f, "126 sec"}, {0.4f, "0 sec"}, {0.f, "0 sec"}, {-3.f, "0 sec"}, {1234.4f, "1,234 sec"},
                   {1.5f, "2 sec"}})
        EXPECT_EQ(game::UIEnemyInfo::FormatRespawnTime(c.time), c.text) << c.time;
}

}  // namespace
}  // namespace worldtest
