// The player's choice of target among what is in range, and the turret's priority of kinds.
#include "PlayFixture.h"

#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyPrison.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/play/Player.h"
#include "game/play/TankTurret.h"

using engine::Vec3;
using namespace game;

namespace playtest {
namespace {

// Checks how the player picks one target from the enemies, vehicles, prisons and bosses in range,
// and how the turret follows that choice. The tests put objects on the player's lists by hand,
// then call CheckNearTargets directly or let Run step frames. One isTarget flag on the player is
// shared by the lists: while it is set no new choice is made, so the tests clear it by hand where
// a dying target would. The isTarget on an enemy, vehicle, prison or boss is a separate flag of
// that object.
class TargetingTest : public PlayTest {
protected:
    // Parents the turret to the tank and stores it in player_->tankTurret before InitPlayer runs,
    // so the player already knows its turret when the turret is set up.
    TankTurret* MakeTurret() {
        engine::GameObject* t = scene_->CreateGameObject("Turret", player_->Tank()->transform());
        auto* turret = t->AddComponent<TankTurret>();
        player_->tankTurret.Reset(turret);
        turret->InitPlayer();
        return turret;
    }
};

TEST_F(TargetingTest, NearestOnTheGroundPlaneWithTiesToTheEarlierEntry) {
    struct Case {
        const char* name;
        Vec3 first, second;
        bool firstDead;
        int expected;  // index of the chosen enemy
    };
    // Distance is measured on x and z. In the first row (0, 6, -3) is 3 away on the ground, the
    // same as (3, 0, 0), though its full distance is about 6.7. In the second, (0, 40, 3) counts
    // as 3 against 4. In the last row the dead entry is at 1 and the living one at 8, so a choice
    // by distance alone would give index 0.
    const Case cases[] = {
        {"equal ground distance, the one that entered first", {3, 0, 0}, {0, 6, -3}, false, 0},
        {"height does not count", {4, 0, 0}, {0, 40, 3}, false, 1},
        {"strictly nearer wins", {5, 0, 0}, {0, 0, 2}, false, 1},
        {"a dead entry is passed over", {1, 0, 0}, {0, 0, 8}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy* a = MakeEnemy(c.first);
        Enemy* b = MakeEnemy(c.second);
        a->isDie = c.firstDead;
        player_->AddEnemy(a);
        player_->AddEnemy(b);
        player_->CheckNearTargets();
        EXPECT_EQ(player_->NearEnemy(), c.expected == 0 ? a : b);
        EXPECT_TRUE(player_->IsTarget());
        // The rows share one player. Both enemies are taken out and the lists checked again so
        // that no choice carries over; a flag still set would keep the next row from choosing.
        player_->RemoveEnemy(a);
        player_->RemoveEnemy(b);
        player_->CheckNearTargets();
        EXPECT_EQ(player_->NearEnemy(), nullptr) << "an empty list empties its choice";
    }
}

TEST_F(TargetingTest, ChoiceIsKeptUntilTheFlagIsCleared) {
    Enemy* a = MakeEnemy({4, 0, 0});
    Enemy* b = MakeEnemy({6, 0, 0});
    player_->AddEnemy(a);
    player_->AddEnemy(b);
    // Adding a again must not make a second entry.
    player_->AddEnemy(a);
    EXPECT_EQ(player_->nearEnemyList.size(), 2u) << "listed once";
    EXPECT_TRUE(a->isTarget) << "an enemy in range turns on the player";
    player_->CheckNearTargets();
    ASSERT_EQ(player_->NearEnemy(), a);
    // This puts b at 1, nearer than a at 4, so a fresh choice would show up as b.
    b->transform()->SetPosition({1, 0, 0});
    player_->CheckNearTargets();
    EXPECT_EQ(player_->NearEnemy(), a) << "no re-choice while the flag is set";
    player_->isTarget = false;  // as a dying target does
    player_->CheckNearTargets();
    EXPECT_EQ(player_->NearEnemy(), b);
}

TEST_F(TargetingTest, OneFlagCoversAllListsSoTheFirstChoiceStopsTheRest) {
    Enemy* e = MakeEnemy({5, 0, 0});
    EnemyVehicle* v = MakeVehicle({2, 0, 0});
    player_->AddVehicle(v);
    EXPECT_TRUE(v->isTarget);
    player_->CheckNearTargets();
    ASSERT_EQ(player_->NearVehicle(), v);
    player_->AddEnemy(e);
    player_->CheckNearTargets();
    EXPECT_EQ(player_->NearEnemy(), nullptr) << "the vehicle's choice holds the flag";
    // With the flag cleared the enemy list is looked at first, and its choice sets the flag again
    // before the vehicle list is reached. NearEnemy and NearVehicle can therefore both be set at
    // the same time.
    player_->isTarget = false;
    player_->CheckNearTargets();
    EXPECT_EQ(player_->NearEnemy(), e);
    EXPECT_EQ(player_->NearVehicle(), v) << "the later list is not re-evaluated, its choice remains";
}

TEST_F(TargetingTest, BossIsChosenOnlyOnceItHasAppearedAndTheFlagIsNextCleared) {
    EnemyBoss* boss = MakeBoss({3, 0, 0});
    EnemyVehicle* v = MakeVehicle({6, 0, 0});
    // A boss that has not appeared may be on the list, but it is no candidate and leaves the flag
    // clear, so the vehicle can still be chosen below.
    boss->isBossAppear = false;
    player_->AddBoss(boss);
    player_->CheckNearTargets();
    EXPECT_EQ(player_->NearBoss(), nullptr);
    EXPECT_FALSE(player_->IsTarget());
    player_->AddVehicle(v);
    player_->CheckNearTargets();
    ASSERT_EQ(player_->NearVehicle(), v);
    // Appearing does not bring a new choice by itself, since the vehicle's choice still holds the
    // flag.
    boss->isBossAppear = true;
    player_->CheckNearTargets();
    EXPECT_EQ(player_->NearBoss(), nullptr) << "the flag is still set";
    player_->isTarget = false;
    // Removing the vehicle also lowers its own isTarget. It leaves the boss as the one candidate,
    // so the last check says nothing about which of the two kinds goes first.
    player_->RemoveVehicle(v);
    EXPECT_FALSE(v->isTarget);
    player_->CheckNearTargets();
    EXPECT_EQ(player_->NearBoss(), boss);
}

TEST_F(TargetingTest, TurretPrefersEnemiesAndFallsToAVehicleInTheFrameTheEnemyDies) {
    TankTurret* turret = MakeTurret();
    Enemy* e = MakeEnemy({0, 0, 6});
    // The vehicle is nearer, 3 against 6, and is listed first, so neither distance nor order of
    // entry can explain why the enemy is picked.
    EnemyVehicle* v = MakeVehicle({0, 0, 3});
    player_->AddVehicle(v);
    player_->AddEnemy(e);
    Run(kFrame);
    EXPECT_EQ(turret->target.Get(), e->transform()) << "an enemy before a nearer vehicle";

    // The dead enemy stays on the list until RemoveEnemy below. One frame must be enough for the
    // player to pass over it, choose the vehicle and have the turret take that choice.
    e->isDie = true;
    player_->isTarget = false;  // what a dying enemy does to the player's choice
    Run(kFrame);
    EXPECT_EQ(turret->target.Get(), v->transform());

    player_->RemoveEnemy(e);
    player_->RemoveVehicle(v);
    Run(kFrame);
    EXPECT_EQ(turret->target.Get(), nullptr) << "nothing in range: no target";
    EXPECT_FALSE(turret->possibleFire);
}

TEST_F(TargetingTest, DeathReleasesEveryTargetAndEmptiesTheLists) {
    Enemy* e = MakeEnemy({0, 0, 6});
    EnemyVehicle* v = MakeVehicle({0, 0, 3});
    EnemyPrison* p = MakePrison({3, 0, 3});
    EnemyBoss* b = MakeBoss({-3, 0, 3});
    player_->AddEnemy(e);
    player_->AddVehicle(v);
    player_->AddPrison(p);
    player_->AddBoss(b);
    // Because of the shared flag this settles on a single target, yet all four objects must have
    // isTarget lowered afterwards. OnDie therefore has to release what is on the lists and not
    // just the current choice.
    player_->CheckNearTargets();
    player_->OnDie();
    EXPECT_TRUE(player_->IsDie());
    EXPECT_FALSE(e->isTarget);
    EXPECT_FALSE(v->isTarget);
    EXPECT_FALSE(p->isTarget);
    EXPECT_FALSE(b->isTarget);
    EXPECT_TRUE(player_->nearEnemyList.empty() && player_->nearVehicleList.empty() && player_->nearPrisonList.empty() &&
                player_->nearEnemyBossList.empty());
    EXPECT_TRUE(player_->HasNoNearTarget());
}

}  // namespace
}  // namespace playtest
