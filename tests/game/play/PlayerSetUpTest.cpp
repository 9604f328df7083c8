// The shipped player's tank in the shipped stage: the set-up wires the model, the body and
// the values; a level-up rebuilds the model; the tank fights and dies as the game plays it.
#include "PlayFixture.h"
#include "support/HeadlessGame.h"

#include "app/GameApp.h"
#include "engine/anim/Animation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Template.h"
#include "game/ui/UIPopup_Revival.h"
#include "game/camera/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/TimeManager.h"
#include "game/core/UIMessageProcess.h"
#include "game/data/CSVReader.h"
#include "game/data/TableDataManager.h"
#include "game/enemy/Enemy.h"
#include "game/play/Bullet.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/play/TankCharacter.h"
#include "game/play/TankHealth.h"
#include "game/play/TankTurret.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIPlayerInfo.h"

#include <cstdlib>

using namespace game;

namespace playtest {
namespace {

class PlayerSetUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetManagers();
        data_ = std::make_unique<TempFolder>("play");
        game_ = std::make_unique<app::GameApp>(support::HeadlessGameOptions(data_->path(), 11));
        ASSERT_TRUE(game_->Boot());
        ASSERT_TRUE(RunUntil([] { return GamePlayManager::IsInstance() && GamePlayManager::instance()->startPlay; }, 10));
        ASSERT_TRUE(RunUntil([this] { return player() && player()->isInit; }, 5)) << "the tank was never set up";
    }
    void TearDown() override {
        TableDataManager::instance()->gameState.currentStageNo = nullptr;
        game_.reset();
        support::ReleaseHeadlessGame();
        data_.reset();
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) game_->Frame(1.f / 60);
    }
    template <class F> bool RunUntil(F done, float limit) {
        for (float t = 0; t < limit; t += 1.f / 60) {
            if (done()) return true;
            game_->Frame(1.f / 60);
        }
        return done();
    }
    Player* player() const {
        Stage* s = StageManager::IsInstance() ? StageManager::instance()->CurrentStage() : nullptr;
        return s ? s->GetPlayer() : nullptr;
    }
    std::unique_ptr<TempFolder> data_;
    std::unique_ptr<app::GameApp> game_;
};

TEST_F(PlayerSetUpTest, SetUpWiresModelBodyValuesAndBar) {
    Player* p = player();
    ASSERT_NE(p->Tank(), nullptr);
    EXPECT_EQ(p->Tank()->name(), "Tank_1_1LV");
    EXPECT_EQ(p->gameObject()->tag(), "Player");
    auto* capsule = p->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr) << "the model's capsule became the body's";
    EXPECT_EQ(p->Tank()->GetComponent<engine::CapsuleCollider>(), nullptr);
    EXPECT_FALSE(p->GetComponent<engine::Rigidbody>()->isKinematic);
    ASSERT_NE(p->tankTurret.Get(), nullptr);
    ASSERT_NE(p->animation.Get(), nullptr);
    ASSERT_NE(p->Range(), nullptr);
    EXPECT_GT(p->MaxHp(), 0) << "factory level 0 of the table";
    EXPECT_EQ(p->tankHealth->maxHp, p->MaxHp());
    EXPECT_EQ(p->tankTurret->fireSpeed, p->FireSpeed());
    EXPECT_EQ(GamePlayManager::instance()->tankMoveSpeed, p->Speed());
    UIPlayerInfo* bar = p->uiPlayerInfo.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_EQ(bar->HpMax(), p->MaxHp());
    EXPECT_GT(p->FrieAniTime(), 0);
}

TEST_F(PlayerSetUpTest, LevelUpRebuildsTheModelForTheNewLevel) {
    Player* p = player();
    engine::Ref<engine::GameObject> old(p->Tank());
    // The level table is read for the stage being played; the stage manager does not hand
    // its number to the tables yet, so the test does.
    TableDataManager::instance()->gameState.currentStageNo = [] { return StageManager::instance()->currentStageNo; };
    const TankLevelData* lv3 = nullptr;
    for (int exp = 0; exp < 100000 && !lv3; exp += 10)
        if (const TankLevelData* r = TableDataManager::instance()->GetTankLevelData(exp); r && r->Level == 3) lv3 = r;
    ASSERT_NE(lv3, nullptr);
    UserDataManager::instance()->tankData.exp = lv3->MinExp;
    p->LevelUp();
    EXPECT_EQ(p->TankLevel(), 3);
    EXPECT_TRUE(p->levelUp);
    Run(0.1f);
    EXPECT_FALSE(old) << "the old model is gone 0.05 s later";
    EXPECT_EQ(p->Tank()->name(), "Tank_1_3LV");
    ASSERT_TRUE(RunUntil([p] { return p->tankTurret && p->tankTurret->transform()->IsChildOf(p->Tank()->transform()); }, 3))
        << "the new model was never wired";
    EXPECT_TRUE(p->levelUpEffect && p->levelUpEffect->activeSelf()) << "a level-up during play shows the effect";
    EXPECT_EQ(p->tankTurret->tr_FireList.size(), 1u) << "the twin gun fires a pair per volley";
}

// A second level-up while the first set-up still runs: the newer set-up is the one that
// finishes, so the body keeps the hull's capsule and the rider keeps its ragdoll limbs.
// The gaps fall before the old model goes, during its 1.5 s wait and near its end.
TEST_F(PlayerSetUpTest, TwoQuickLevelUpsLeaveOneModelWithTheHullsCapsule) {
    Player* p = player();
    const engine::CapsuleCollider* first = p->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(first, nullptr);
    const engine::Vec3 center = first->center;
    const float radius = first->radius, height = first->height;
    for (float gap : {0.02f, 0.5f, 1.2f}) {
        SCOPED_TRACE(gap);
        p->LevelUp();
        Run(gap);
        p->LevelUp();
        Run(3.5f);
        int models = 0;
        for (engine::Transform* t : p->transform()->children())
            if (t->gameObject()->name().rfind("Tank_1_", 0) == 0) ++models;
        EXPECT_EQ(models, 1);
        ASSERT_NE(p->Tank(), nullptr);
        EXPECT_TRUE(p->tankTurret && p->tankTurret->transform()->IsChildOf(p->Tank()->transform()));
        const auto* body = p->GetComponent<engine::CapsuleCollider>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->center, center);
        EXPECT_EQ(body->radius, radius);
        EXPECT_EQ(body->height, height);
        ASSERT_NE(p->tankCharacter.Get(), nullptr);
        EXPECT_EQ(p->tankCharacter->gameObject()->GetComponentsInChildren<engine::CapsuleCollider>(true).size(), 3u)
            << "the rider's torso and arms keep their ragdoll capsules";
        EXPECT_TRUE(p->isInit);
    }
}

// An enemy shell bursting on the shipped tank hurts it once: the range and pickup sensors
// around it are not further bodies of the tank.
TEST_F(PlayerSetUpTest, EnemyShellHitsTheShippedTankOnce) {
    Player* p = player();
    TankHealth* h = p->tankHealth.Get();
    ASSERT_NE(h, nullptr);
    auto* hull = p->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(hull, nullptr);
    int sensors = 0;
    for (engine::Transform* t : p->transform()->children())
        if (auto* c = t->gameObject()->GetComponent<engine::Collider>(); c && c->isTrigger) ++sensors;
    ASSERT_EQ(sensors, 2) << "the range and pickup sensors sit around the hull";
    engine::GameObject* shell =
        engine::Instantiate(engine::TemplateRef{"Prefab/Enemy/EnemyBullet"}.Get(), p->transform()->position(), engine::Quat(1, 0, 0, 0));
    ASSERT_NE(shell, nullptr);
    auto record = std::make_shared<DamageInfo>(DamageInfo{7, "Enemy", "Player", true});
    shell->GetComponent<Bullet>()->Init(record);
    const float before = h->m_CurrentHealth;
    shell->GetComponent<Bullet>()->OnTriggerEnter(hull);
    EXPECT_EQ(h->m_CurrentHealth, before - 7);
}

// Enemies put in reach are fought: the turret's events create bullets that hurt them.
TEST_F(PlayerSetUpTest, TankFightsWhatComesIntoRange) {
    Player* p = player();
    Enemy* target = nullptr;
    for (auto& r : StageManager::instance()->CurrentStage()->enemyList)
        if (Enemy* e = r.Get(); e && !e->isDie && e->gameObject()->activeInHierarchy()) {
            target = e;
            break;
        }
    ASSERT_NE(target, nullptr);
    TankHealth* h = target->tankHealth.Get();
    ASSERT_NE(h, nullptr);
    const float start = h->m_CurrentHealth;
    ASSERT_TRUE(RunUntil([&] {
        // Keep the enemy parked in front of the tank.
        target->transform()->SetPosition(p->transform()->position() + engine::Vec3(0, 0, 5));
        return h->m_CurrentHealth < start || target->isDie;
    }, 8)) << "no shot hurt the enemy";
    EXPECT_EQ(p->NearEnemy(), target);
}

}  // namespace
}  // namespace playtest

namespace playtest {
namespace {

TEST_F(PlayerSetUpTest, ASavedStageBeyondTheLastPlaysTheLastAndPlayStartsAgainByItself) {
    GamePlayManager* gm = GamePlayManager::instance();
    UserDataManager::instance()->userData.playStage = 9;
    const int started = gm->startPlayCount;
    gm->LoadStage();
    EXPECT_EQ(gm->GetCurrentStageNo(), StageManager::instance()->GetStageCount());
    EXPECT_FALSE(UIPlay::instance()->gameObject()->activeSelf()) << "back to the lobby view";
    Run(0.9f);
    EXPECT_EQ(gm->startPlayCount, started);
    Run(0.2f);
    EXPECT_EQ(gm->startPlayCount, started + 1) << "the play screen about a second after the load";
    EXPECT_TRUE(UIPlay::instance()->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([this] { return player() && player()->isInit; }, 3)) << "the new stage's tank was set up";
}

}  // namespace
}  // namespace playtest

namespace playtest {
namespace {

// Death in the shipped stage: the tank disappears, the rider is thrown out, the revival
// screen opens and, once the player gives up the oil there, the stage brings the tank back
// at the start with full health.
TEST_F(PlayerSetUpTest, DeathHidesTheTankUntilTheStageRevivesIt) {
    Player* p = player();
    p->transform()->SetPosition({3, 0, 4});
    TankHealth* h = p->tankHealth.Get();
    ASSERT_NE(h, nullptr);
    engine::Ref<engine::GameObject> rider(p->tankCharacter ? p->tankCharacter->gameObject() : nullptr);
    ASSERT_TRUE(rider);
    h->TakeDamage(h->maxHp + 10, true);
    EXPECT_TRUE(p->IsDie());
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_FALSE(rider->transform()->IsChildOf(p->transform())) << "the rider fell out of the tank";
    Run(1.4f);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([] { return game::UIPopup_Revival::GetActive(); }, 1)) << "no revival screen";
    Run(2.f);
    EXPECT_FALSE(p->gameObject()->activeSelf()) << "the tank waits for the screen";
    game::UIPopup_Revival::GetInst()->Close_OnClick();
    ASSERT_TRUE(RunUntil([p] { return p->gameObject()->activeSelf(); }, 3)) << "never revived";
    EXPECT_FALSE(p->IsDie());
    EXPECT_EQ(h->m_CurrentHealth, p->MaxHp());
    EXPECT_EQ(p->transform()->localPosition(), engine::Vec3(0));
    EXPECT_TRUE(rider->transform()->IsChildOf(p->transform())) << "back in the hatch";
}

}  // namespace
}  // namespace playtest
