/*
 * Builds the small world that the play tests run in and takes it down again. SetUp resets the
 * managers, points saved data at a temporary folder and makes a scene holding a stage and a tank
 * that are wired to each other and to the managers. Tests then add enemies under that stage with
 * the Make helpers and move time on with Run, which ticks the scene in fixed steps. TearDown
 * undoes it all in an order that keeps each part alive as long as something may still use it.
 */
#include "PlayFixture.h"

#include "support/GameManagersReset.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "app/GameApp.h"
#include "game/camera/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/ResourcesManager.h"
#include "game/data/CSVReader.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyPrison.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIManager.h"

#include <cstdlib>

namespace playtest {

// Runs both before and after a test, so that an earlier test cannot leave its state behind for the
// next one.
void ResetManagers() {
    support::ResetGameManagers();
    game::StageManager::SetScreenOpen("UIPopup_Market", false);
    game::StageManager::SetScreenOpen("UIPopup_Shop", false);
    game::StageManager::SetScreenOpen("UIPopup_QuestInfo", false);
}

void PlayTest::SetUp() {
    app::RegisterAllTypes();
    ResetManagers();
    engine::Physics::ResetLayerCollisions();
    const char* assets = std::getenv("TANK_ASSETS");
    // TANK_ASSETS wins over the folder fixed at build time. Only a null is tested, so a variable
    // that is set but empty is used as it is.
    engine::Resources::SetRoot(assets ? assets : TANK_ASSETS_DIR);
    data_ = std::make_unique<TempFolder>("play");
    // Switched before the managers are asked for below, so what they read or save belongs to this
    // test's folder.
    engine::Platform::SetDataDir(data_->path());
    scene_ = std::make_unique<engine::Scene>();

    game::GameManager::instance();
    game::StageManager* sm = game::StageManager::instance();
    sm->currentStageNo = 1;
    game::GamePlayManager* gm = game::GamePlayManager::instance();
    gm->startPlay = true;
    gm->tankRotSpeed = 0.2f;
    game::CameraController::instance();

    engine::GameObject* stageObj = scene_->CreateGameObject("Stage");
    stage_ = stageObj->AddComponent<game::Stage>();
    sm->currentStage.Reset(stage_);

    engine::GameObject* tank = scene_->CreateGameObject("PlayerTank", stageObj->transform());
    tank->SetTag("Player");
    auto* rb = tank->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the tank stays where a test puts it: forces and contacts do
    // not move it.
    rb->isKinematic = true;
    rb->useGravity = false;
    health_ = tank->AddComponent<game::TankHealth>();
    player_ = tank->AddComponent<game::Player>();
    stage_->player.Reset(player_);
    player_->tank.Reset(scene_->CreateGameObject("Model", tank->transform()));
    player_->tankHealth.Reset(health_);
    player_->playerInfo->abilityInfo.maxHp = 100;
    // The entries a set-up makes.
    for (auto t : {game::TankAbilityType::Damage, game::TankAbilityType::Speed, game::TankAbilityType::Hp,
                   game::TankAbilityType::AttackSpeed, game::TankAbilityType::Recovery, game::TankAbilityType::Cargo})
        player_->itemAbilityInfos[t] = 0;
    // Comes last, when the player has its maximum of 100 and its ability entries.
    health_->InitAbilityInfo_Player(player_);
}

void PlayTest::TearDown() {
    // The scene goes first, while the managers its components may use still stand. The folder goes
    // last, after the preference store is closed and the data path no longer points at it.
    scene_.reset();
    ResetManagers();
    engine::Template::ClearCache();
    engine::PreferenceStore::CloseDefault();
    engine::Platform::ResetDataDir();
    data_.reset();
}

void PlayTest::Run(float seconds, float dt) {
    // Rounds to the nearest whole frame and runs at least one: 0.3 s at a step of 0.02 gives 15
    // frames. The time that passes is frames * dt, so it can differ from the request by up to half
    // a step.
    const int frames = std::max(1, static_cast<int>(seconds / dt + 0.5f));
    for (int i = 0; i < frames; ++i) scene_->Tick(dt);
}

namespace {
template <class T>
T* Make(engine::Scene& s, game::Stage* stage, const char* name, const engine::Vec3& pos) {
    engine::GameObject* go = s.CreateGameObject(name, stage->transform());
    go->SetTag("Enemy");
    go->transform()->SetPosition(pos);
    // The component is added last, to an object that already has its parent, tag and position.
    return go->AddComponent<T>();
}
}  // namespace

game::Enemy* PlayTest::MakeEnemy(const engine::Vec3& pos, game::EnemyType type) {
    game::Enemy* e = Make<game::Enemy>(*scene_, stage_, "Enemy", pos);
    // Set after the component was added, so code that runs during AddComponent does not see this
    // type yet.
    e->enemyInfo.enemyType = type;
    return e;
}
game::EnemyVehicle* PlayTest::MakeVehicle(const engine::Vec3& pos) { return Make<game::EnemyVehicle>(*scene_, stage_, "Vehicle", pos); }
game::EnemyPrison* PlayTest::MakePrison(const engine::Vec3& pos) { return Make<game::EnemyPrison>(*scene_, stage_, "Prison", pos); }
game::EnemyBoss* PlayTest::MakeBoss(const engine::Vec3& pos) { return Make<game::EnemyBoss>(*scene_, stage_, "Boss", pos); }

}  // namespace playtest
