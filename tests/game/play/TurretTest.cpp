// The turret's cadence: the first shot after a target is taken, the holds that keep it ready,
// the split of a volley's damage, and the bursts of a facility turret.
#include "PlayFixture.h"

#include "game/camera/CameraController.h"
#include "game/enemy/Enemy.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/play/TankTurret.h"
#include "game/stage/StageManager.h"

#include <functional>
#include <glm/geometric.hpp>

using engine::Vec3;
using namespace game;

namespace playtest {
namespace {

// Checks when a turret fires, at what, and with how much damage. The first test calls SplitDamage
// with plain numbers; the others build a turret, step frames with Run and read the outcome from
// its damageInfo, target and counters, without looking at any projectile. The player's turret and
// a facility turret are the same component, set up by InitPlayer or by InitEnemy. The player's
// turret gets its target through the player's list of enemies, the facility turret through
// SetTarget.
TEST(TurretDamage, VolleyDamageIsSplitAndRoundedHalfToEven) {
    struct Case {
        float damage;
        int count;
        float perHit;
    };
    // The share is damage / count rounded to a whole number, with ties going to the even one: 10 /
    // 3 = 3.33 gives 3, 5 / 2 = 2.5 gives 2 and 7 / 2 = 3.5 gives 4. A count of 0 leaves the
    // damage whole, as a count of 1 does.
    const Case cases[] = {{10, 3, 3}, {5, 2, 2}, {7, 2, 4}, {10, 4, 2}, {9, 0, 9}, {9, 1, 9}, {0.5f, 1, 0}, {1.5f, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " / " << c.count);
        EXPECT_EQ(TankTurret::SplitDamage(c.damage, c.count), c.perHit);
    }
}

class TurretTest : public PlayTest {
protected:
    TankTurret* turret_ = nullptr;
    Enemy* enemy_ = nullptr;

    void SetUp() override {
        PlayTest::SetUp();
        // Damage, fire speed and damageCount are set before InitPlayer, so they are in place for
        // whatever it reads. The enemy is made here but not listed; a test calls AddEnemy when the
        // turret should take it.
        player_->playerInfo->abilityInfo.damage = 10;
        player_->playerInfo->abilityInfo.fireSpeed = 0.5f;
        engine::GameObject* t = scene_->CreateGameObject("Turret", player_->Tank()->transform());
        turret_ = t->AddComponent<TankTurret>();
        turret_->damageCount = 3;
        player_->tankTurret.Reset(turret_);
        turret_->InitPlayer();
        enemy_ = MakeEnemy({6, 0, 0});
    }
    // Firing writes the tag into damageInfo, which is how a shot is noticed. A test that waits for
    // another shot must reset damageInfo first, or the tag of the earlier one would still match.
    bool Fired() const { return turret_->damageInfo->tag == "Player"; }
    // The turret looks along the ground toward the enemy.
    bool FacesEnemy() const {
        Vec3 f = turret_->transform()->forward();
        // The enemy stands along +x, so for a forward vector of length 1 this is the cosine of the
        // angle to it; 0.99 allows about 8 degrees.
        return f.x > 0.99f;
    }
};

TEST_F(TurretTest, FirstShotFollowsOneFrameAfterTheTargetIsTaken) {
    player_->AddEnemy(enemy_);
    Run(kFrame);
    Run(kFrame);
    EXPECT_TRUE(Fired());
    EXPECT_EQ(turret_->damageInfo->damage, 3) << "10 split over 3 hits";
    EXPECT_EQ(turret_->damageInfo->targetTag, "Enemy");
    // The field is false for the player's shot and true for the facility turret's shot further
    // down, so it does not name the shooter.
    EXPECT_FALSE(turret_->damageInfo->player);
    EXPECT_EQ(turret_->targetPos, enemy_->transform()->position());
    EXPECT_TRUE(FacesEnemy());
}

TEST_F(TurretTest, HoldsKeepTheTurretReadyAndItFiresAsSoonAsTheyEnd) {
    struct Hold {
        const char* name;
        std::function<void(bool)> set;
    };
    const Hold holds[] = {
        {"quest camera", [](bool on) { CameraController::instance()->cameraType = on ? CameraType::Quest : CameraType::Stop; }},
        {"open shop", [](bool on) { StageManager::SetScreenOpen("UIPopup_Shop", on); }},
        {"open quest info", [](bool on) { StageManager::SetScreenOpen("UIPopup_QuestInfo", on); }},
        {"tutorial", [](bool on) {
             GamePlayManager::instance()->currentTutorialType = on ? TutorialType::ShopBoxOpen : TutorialType::None;
         }},
    };
    for (const Hold& h : holds) {
        SCOPED_TRACE(h.name);
        *turret_->damageInfo = DamageInfo{};
        // Together with the reset damageInfo this undoes the row before: the turret has its first
        // shot to give again.
        turret_->isFirstFirePossible = true;
        // The hold is on before the enemy is listed, since the first shot would otherwise leave
        // within two frames.
        h.set(true);
        player_->AddEnemy(enemy_);
        // One second is twice the fireSpeed of 0.5, so it is the hold and not the firing interval
        // that keeps the turret silent.
        Run(1.f);
        EXPECT_FALSE(Fired());
        EXPECT_TRUE(turret_->possibleFire) << "ready, waiting for the hold to end";
        EXPECT_TRUE(FacesEnemy()) << "it keeps facing the target";
        h.set(false);
        Run(kFrame);
        EXPECT_TRUE(Fired());
        player_->RemoveEnemy(enemy_);
        Run(kFrame);
    }
}

TEST_F(TurretTest, DeadPlayerDropsTheTargetAndStopsTheWait) {
    player_->AddEnemy(enemy_);
    Run(kFrame);
    // The flag is set directly and not through OnDie, so nothing here takes the enemy off the
    // list. The turret has to drop its target because the player is dead.
    player_->isDie = true;
    Run(kFrame);
    EXPECT_EQ(turret_->target.Get(), nullptr);
    EXPECT_FALSE(turret_->checkTimeCo.IsRunning());
}

// Shots of a facility turret with fireCount 3: three shots fireSpeed apart, then the burst
// pause in place of one interval.
TEST_F(TurretTest, FacilityTurretFiresInBursts) {
    Enemy* tower = MakeEnemy({0, 0, 5}, EnemyType::FacilityTurret);
    tower->enemyInfo.abilityInfo.damage = 4;
    tower->enemyInfo.abilityInfo.fireCount = 3;
    tower->enemyInfo.abilityInfo.fireSpeed = 0.5f;
    tower->enemyInfo.abilityInfo.fireDelayTime = 2.f;
    auto* gun = scene_->CreateGameObject("Head", tower->transform())->AddComponent<TankTurret>();
    tower->tankTurret.Reset(gun);
    gun->InitEnemy(tower);
    gun->SetTarget(true);

    std::vector<float> shots;
    // The count falls with the shots of a burst and then returns to 3. The loop skips a change
    // that lands on 3, because that is the refill and not a shot.
    int last = gun->currentFireCount;
    float t = 0;
    for (int i = 0; i < 400; ++i) {
        Run(kFrame);
        t += kFrame;
        // The count drops exactly when a shot becomes ready; nothing holds it here.
        if (gun->currentFireCount != last && gun->currentFireCount < 3) shots.push_back(t);
        last = gun->currentFireCount;
    }
    // The gap loop reads shots 0 to 5, so a shorter list must end the test here.
    ASSERT_GE(shots.size(), 6u);
    EXPECT_EQ(gun->damageInfo->tag, "Enemy");
    EXPECT_TRUE(gun->damageInfo->player);
    EXPECT_EQ(gun->damageInfo->damage, 4);
    const float slack = 3 * kFrame;  // the waits end on the first frame past them
    for (size_t i = 1; i < 6; ++i) {
        const float gap = shots[i] - shots[i - 1];
        // Gap i lies between shots i - 1 and i. Shots 0, 1 and 2 are the first burst, so gaps 1
        // and 2 are 0.5, gap 3 is the pause of 2, and gaps 4 and 5 fall inside the second burst.
        const float expected = (i == 3) ? 2.f : 0.5f;
        EXPECT_NEAR(gap, expected, slack) << "gap " << i;
    }
}

}  // namespace
}  // namespace playtest
