// The player's live values from the factory, soldiers and timed item abilities.
#include "PlayFixture.h"

#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"
#include "game/play/TankTurret.h"
#include "game/stage/Stage.h"

using namespace game;

namespace playtest {
namespace {

using PlayerValuesTest = PlayTest;

// The fire interval is the factory value minus the soldier and item bonuses, rounded once at the
// end. The third row shows that the order matters: 1 - 0.125 - 0.125 = 0.75, while rounding each
// 0.125 to 0.12 first would give 0.76.
TEST_F(PlayerValuesTest, FireIntervalIsRoundedToTwoDecimalsAfterTheSubtraction) {
    struct Case {
        float factory, soldier, item, expected;
    };
    // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 hundredths goes down to 12
    // and 37.5 goes up to 38. The last row is an ordinary rounding, 0.467 to 0.47.
    const Case cases[] = {
        {0.125f, 0, 0, 0.12f},      // a half goes to the even neighbour
        {0.375f, 0, 0, 0.38f},
        {1.0f, 0.125f, 0.125f, 0.75f},
        {1.0f, 0.3f, 0.2f, 0.5f},
        {0.8f, 0.0f, 0.333f, 0.47f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.factory << " - " << c.soldier << " - " << c.item);
        player_->playerInfo->abilityInfo.fireSpeed = c.factory;
        stage_->soldierAbilityInfo[SoldierAbilityType::AttackSpeed] = c.soldier;
        player_->itemAbilityInfos[TankAbilityType::AttackSpeed] = c.item;
        EXPECT_FLOAT_EQ(player_->FireSpeed(), c.expected);
    }
}

// The expected sums: damage 10 + 3 + 2 = 15, speed 5 + 1 = 6, recovery 1 + 0.5 + 0.25 = 1.75. The
// hp of 120 is the fixture's 100 plus 20 from the soldiers.
TEST_F(PlayerValuesTest, ValuesSumFactorySoldiersAndItemsAndReadZeroWithoutARecord) {
    AbilityInfo& a = player_->playerInfo->abilityInfo;
    a.damage = 10;
    a.speed = 5;
    a.cargo = 20;
    player_->hpRecovery = 1;
    stage_->soldierAbilityInfo = {{SoldierAbilityType::Hp, 20}, {SoldierAbilityType::Attack, 3},
                                  {SoldierAbilityType::Speed, 1}, {SoldierAbilityType::Recovery, 0.5f},
                                  {SoldierAbilityType::Cargo, 4.9f}};
    player_->AddItemAbilityInfo(TankAbilityType::Damage, 2);
    player_->AddItemAbilityInfo(TankAbilityType::Recovery, 0.25f);
    player_->AddItemAbilityInfo(TankAbilityType::Cargo, 50);
    EXPECT_EQ(player_->MaxHp(), 120);
    EXPECT_EQ(player_->Damage(), 15);
    EXPECT_EQ(player_->Speed(), 6);
    EXPECT_FLOAT_EQ(player_->HpRecovery(), 1.75f);
    EXPECT_EQ(player_->CargoCapacity(), 24) << "soldier cargo truncated; a cargo item changes nothing";

    // The soldier and item bonuses are still set here, so the zeros show that a missing record
    // cancels the whole sum and not just the factory's share.
    player_->playerInfo.reset();
    EXPECT_EQ(player_->MaxHp(), 0);
    EXPECT_EQ(player_->Damage(), 0);
    EXPECT_EQ(player_->FireSpeed(), 0);
    EXPECT_EQ(player_->Speed(), 0);
    EXPECT_EQ(player_->HpRecovery(), 0);
}

TEST_F(PlayerValuesTest, HpAbilityRefillsToTheNewMaximumAndItsEndToTheOldOne) {
    health_->m_CurrentHealth = 40;
    player_->AddItemAbilityInfo(TankAbilityType::Hp, 50);
    EXPECT_EQ(health_->maxHp, 150);
    EXPECT_EQ(health_->m_CurrentHealth, 150);
    // Health is put below the old maximum so that 100 can only come from a refill. Had it stayed
    // at 150, clamping to 100 would pass as well.
    health_->m_CurrentHealth = 10;
    player_->RemoveItemAbilityInfo(TankAbilityType::Hp, 50);
    EXPECT_EQ(health_->maxHp, 100);
    EXPECT_EQ(health_->m_CurrentHealth, 100);
}

TEST_F(PlayerValuesTest, SpeedAbilityIsLiveButFireIntervalWaitsForTheNextSetUp) {
    player_->playerInfo->abilityInfo.speed = 4;
    player_->playerInfo->abilityInfo.fireSpeed = 1;
    auto* turret = scene_->CreateGameObject("Turret", player_->Tank()->transform())->AddComponent<TankTurret>();
    player_->tankTurret.Reset(turret);
    // The first snapshot is taken before any item is added, so it holds the plain 1. The 0.25
    // bonus reaches the turret with the second InitPlayer() below.
    turret->InitPlayer();
    player_->AddItemAbilityInfo(TankAbilityType::Speed, 2);
    EXPECT_EQ(GamePlayManager::instance()->tankMoveSpeed, 6);
    player_->AddItemAbilityInfo(TankAbilityType::AttackSpeed, 0.25f);
    EXPECT_EQ(turret->fireSpeed, 1) << "the turret keeps its snapshot";
    turret->InitPlayer();
    EXPECT_FLOAT_EQ(turret->fireSpeed, 0.75f);

    // Clearing the items also updates the play manager's move speed, from 4 + 2 = 6 back to the
    // factory's 4.
    player_->ResetAllAbilityInfo();
    EXPECT_EQ(GamePlayManager::instance()->tankMoveSpeed, 4);
    for (auto& [type, value] : player_->itemAbilityInfos) EXPECT_EQ(value, 0) << static_cast<int>(type);
}

TEST_F(PlayerValuesTest, ClipNamesFollowStageAndLevel) {
    player_->tankLevel = 3;
    EXPECT_EQ(player_->ClipName(TankAniType::Fire), "Tank_1_3LV_Attack");
    EXPECT_EQ(player_->ClipName(TankAniType::Move), "Tank_1_3LV_Move");
    EXPECT_EQ(player_->ClipName(TankAniType::Skill), "");
}

}  // namespace
}  // namespace playtest
