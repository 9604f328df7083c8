// The drone of an equipped sub-soldier, built from the shipped model: it comes and goes
// with the crew, takes its damage from the soldier's Attack abilities and fires only at the
// target the turret hands it, never without one, behind cover, under the quest camera or
// while the tank is destroyed.
#include "PlayFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/camera/CameraController.h"
#include "game/core/ResourcesManager.h"
#include "game/data/SoldierTableData.h"
#include "game/data/TableDataManager.h"
#include "game/enemy/Enemy.h"
#include "game/play/Bullet.h"
#include "game/play/Player.h"
#include "game/play/PlayerDrone.h"
#include "game/save/UserDataManager.h"

using namespace game;

namespace playtest {
namespace {

// Follows the drone from the crew list to its shots. The fixture loads the real tables and user
// data, registers the drone model and hangs a follow point on the tank. Equipping a soldier
// changes only the user data; LaodDrone then makes, keeps or removes the drone to match.
// AttackDrone hands it a target or none, and the frames that follow decide whether it fires. Each
// firing case therefore sets its conditions, lets the drone settle, hands over the target and
// looks for new bullets.
class DroneTest : public PlayTest {
protected:
    void SetUp() override {
        // Must come first, because the scene and the player used below come from the base fixture.
        PlayTest::SetUp();
        bool loaded = false;
        TableDataManager::instance()->LoadGameTable([&] { loaded = true; });
        // Needs the callback to have run by the time LoadGameTable returns, as nothing waits for
        // it.
        ASSERT_TRUE(loaded);
        UserDataManager::instance()->Load([] {});
        ResourcesManager::instance()->droneResList = {DroneRes{1, engine::TemplateRef{"Prefab/Player/Drone_1"}}};
        // A child of the tank, three units above its origin, so the point moves with the tank
        // while the drone itself is not attached to it.
        engine::GameObject* point = scene_->CreateGameObject("DronePoint", player_->transform());
        point->transform()->SetLocalPosition({0, 3, 0});
        player_->droneTarget.Reset(point->transform());
    }
    // A new soldier of `id` put into its slot; its data id.
    static int Equip(int id) {
        UserDataManager* ud = UserDataManager::instance();
        ud->SetNewSoldierData(id, SoldierGrade::Normal);
        // The new soldier is the last entry. Its dataId names this one soldier, unlike the id,
        // which picks the table row; equipping and unequipping go by dataId.
        const int dataId = ud->soldierData.SoldierDatas.back().dataId;
        ud->EquipSoldier(dataId);
        return dataId;
    }
    int Bullets() const { return static_cast<int>(scene_->FindObjectsOfType<Bullet>().size()); }
};

// Adds up the values of those abilities whose type is Attack. Attack 3 with Attack 4 gives 7,
// Attack 3 with Hp 4 gives 3, and with no Attack at all the result is 0.
TEST(DroneRules, DamageIsTheSoldiersAttackAbilities) {
    struct Case { SoldierAbilityType a; float av; SoldierAbilityType b; float bv; float damage; };
    for (const Case& c : {Case{SoldierAbilityType::Attack, 3, SoldierAbilityType::Attack, 4, 7},
                          Case{SoldierAbilityType::Attack, 3, SoldierAbilityType::Hp, 4, 3},
                          Case{SoldierAbilityType::Speed, 3, SoldierAbilityType::Attack, 4, 4},
                          Case{SoldierAbilityType::Hp, 3, SoldierAbilityType::None, 4, 0}}) {
        SoldierTableData s;
        s.AbilityTypeA = c.a;
        s.AbilityTypeA_Value = c.av;
        s.AbilityTypeB = c.b;
        s.AbilityTypeB_Value = c.bv;
        EXPECT_FLOAT_EQ(PlayerDrone::DamageOf(s), c.damage);
    }
}

TEST_F(DroneTest, FliesOnlyWhileASubSoldierIsEquipped) {
    player_->LaodDrone();
    EXPECT_FALSE(player_->drone) << "no crew, no drone";
    Equip(101);  // a driver: a tank seat, not the drone
    player_->LaodDrone();
    EXPECT_FALSE(player_->drone);

    // Kept because UnEquipSoldier needs this data id later. The driver stays equipped, so only the
    // sub-soldier decides about the drone.
    const int sub = Equip(601);
    player_->LaodDrone();
    ASSERT_TRUE(player_->drone);
    PlayerDrone* drone = player_->playerDrone.Get();
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(player_->drone->transform()->parent(), player_->transform()->parent()) << "flies beside the tank";
    const SoldierTableData* row = TableDataManager::instance()->GetSoldierTableData(601, 1, SoldierGrade::Normal);
    ASSERT_NE(row, nullptr);
    // The drone points at the table's own row, not at a copy, so that row has to stay in place as
    // long as the drone uses it.
    EXPECT_EQ(drone->soldierTableData, row);
    EXPECT_FLOAT_EQ(drone->damageInfo->damage, PlayerDrone::DamageOf(*row));
    // Keeps the comparison above from passing with 0 on both sides.
    EXPECT_GT(drone->damageInfo->damage, 0.f);

    // A second set-up keeps the one drone.
    engine::GameObject* first = player_->drone.Get();
    player_->LaodDrone();
    EXPECT_EQ(player_->drone.Get(), first);

    Run(1.0f);
    // The drone trails its follow point, so it is given a second to catch up and may still be up
    // to half a unit away.
    const engine::Vec3 gap = player_->droneTarget->position() - first->transform()->position();
    EXPECT_LT(glm::length(gap), 0.5f) << "it has caught up with its follow point";

    UserDataManager::instance()->UnEquipSoldier(sub);
    // Unequipping alone is not enough: this call notices the empty slot and clears the player's
    // reference at once. The object is looked for only after another frame, when a delayed destroy
    // has been carried out.
    player_->LaodDrone();
    EXPECT_FALSE(player_->playerDrone);
    Run(kFrame);
    EXPECT_TRUE(scene_->FindObjectsOfType<PlayerDrone>().empty()) << "the model is gone";
}

TEST_F(DroneTest, FiresAtTheTurretsTargetOnly) {
    Equip(601);
    // What keeps the drone from firing in a case. Each case sets one condition, so a missing shot
    // points to that condition.
    enum class Hold { None, NoTarget, QuestCamera, Cover, PlayerDead };
    struct Case { const char* name; Hold hold; bool fires; };
    const Case cases[] = {
        {"target handed over", Hold::None, true},
        {"no target", Hold::NoTarget, false},
        {"quest camera", Hold::QuestCamera, false},
        {"cover in front", Hold::Cover, false},
        {"tank destroyed", Hold::PlayerDead, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy* enemy = MakeEnemy({0, 0, 12});
        engine::GameObject* cover = nullptr;
        if (c.hold == Hold::Cover) {
            cover = scene_->CreateGameObject("Rock");
            cover->SetLayer(14);
            cover->transform()->SetPosition({0, 3, 2});
            // The box covers x -2 to 2, y 1 to 5 and z 1.75 to 2.25, so it lies across the
            // straight line from (0, 3, 0) to the enemy at z 12.
            cover->AddComponent<engine::BoxCollider>()->size = {4, 4, 0.5f};
        }
        CameraController* cam = CameraController::instance();
        // Set before the drone is made: a destroyed tank still gets its drone, which then turns to
        // the target but does not shoot.
        player_->isDie = c.hold == Hold::PlayerDead;
        player_->LaodDrone();
        Run(0.6f);  // in place at its follow point
        if (c.hold == Hold::Cover) {
            // Turned to the target behind the rock first (the quest camera holds its fire).
            cam->cameraType = CameraType::Quest;
            player_->AttackDrone(enemy->transform());
            Run(0.1f);
        }
        // For the cover case this lifts the quest camera again, leaving the rock as the only thing
        // that can stop the shot.
        cam->cameraType = c.hold == Hold::QuestCamera ? CameraType::Quest : CameraType::None;
        // Counted before the target is handed over, so only bullets fired in the next 0.3 s can
        // raise the number.
        const int before = Bullets();
        player_->AttackDrone(c.hold == Hold::NoTarget ? nullptr : enemy->transform());
        Run(0.3f);
        const auto bullets = scene_->FindObjectsOfType<Bullet>();
        EXPECT_EQ(static_cast<int>(bullets.size()) > before, c.fires);
        engine::GameObject* drone = player_->drone.Get();
        ASSERT_NE(drone, nullptr);
        // Without a target there is no direction to compare with.
        if (c.hold != Hold::NoTarget) {
            // It faces its target even when it holds its fire.
            const engine::Vec3 aim = glm::normalize(enemy->transform()->position() + engine::Vec3(0, 3, 0) -
                                                    drone->transform()->position());
            // A dot product above 0.95 allows about 18 degrees between the drone's nose and a
            // point three units above the enemy's origin.
            EXPECT_GT(glm::dot(drone->transform()->forward(), aim), 0.95f);
        }
        for (Bullet* b : bullets) {
            auto* rb = b->gameObject()->GetComponent<engine::Rigidbody>();
            ASSERT_NE(rb, nullptr);
            const engine::Vec3 toEnemy = enemy->transform()->position() + engine::Vec3(0, 3, 0) - b->transform()->position();
            // Looser than the check on the drone's facing: 0.8 allows about 37 degrees between the
            // flight and the line to the target.
            EXPECT_GT(glm::dot(glm::normalize(rb->velocity()), glm::normalize(toEnemy)), 0.8f) << "shot at the target's body";
            EXPECT_FLOAT_EQ(b->damageInfo->damage, player_->playerDrone->damageInfo->damage);
            engine::Destroy(b->gameObject());
        }
        // Handing it no target stands it down.
        player_->AttackDrone(nullptr);
        EXPECT_FALSE(player_->playerDrone->isAttack);
        engine::Destroy(enemy->gameObject());
        if (cover) engine::Destroy(cover);
        // LaodDrone keeps a drone that exists, so it is destroyed and both references are cleared
        // to make the next case start with a new one.
        if (player_->drone) engine::Destroy(player_->drone.Get());
        player_->drone.Reset();
        player_->playerDrone.Reset();
        player_->isDie = false;
        // Lets the destroyed enemy, rock, drone and bullets leave the scene before the next case
        // is set up.
        Run(kFrame);
    }
}

}  // namespace
}  // namespace playtest
