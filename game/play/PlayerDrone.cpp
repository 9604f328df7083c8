/*
 * Flies the drone behind its follow point and turns attack orders into timed shots. Init binds
 * crew, damage and follow point; Attack only records the target, and FixedUpdate does the moving,
 * aiming and firing. Fire spends the ready shot and starts the clip, while CreateBullet spawns the
 * bullets from the muzzles. The flags possibleFire and checkTime link the physics step to the
 * FireWait routine, so that one wait runs at a time.
 */
#include "game/play/PlayerDrone.h"

#include "engine/anim/Animation.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraController.h"
#include "game/data/SoldierTableData.h"
#include "game/data/TableDataManager.h"
#include "game/play/AniEvent.h"
#include "game/play/Bullet.h"
#include "game/play/Player.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

#include <algorithm>

namespace game {

namespace {
constexpr int kLineOfFireLayer = 14;  // scenery that blocks the drone's shots
constexpr float kLookAhead = 5.f;
constexpr float kAimRaise = 3.f;  // aim at the body, not the ground under the target
constexpr const char* kIdle = "Drone_1_Idle";
constexpr const char* kFire = "Drone_1_Fire";

Player* ThePlayer() {
    StageManager* sm = StageManager::IsInstance() ? StageManager::instance() : nullptr;
    Stage* stage = sm ? sm->CurrentStage() : nullptr;
    return stage ? stage->player.Get() : nullptr;
}
}  // namespace

void PlayerDrone::Reflect(engine::Fields<PlayerDrone>& f) {
    f("bullet", &PlayerDrone::bullet)("fireSpeed", &PlayerDrone::fireSpeed)("lerpMoveTime", &PlayerDrone::lerpMoveTime)(
        "tr_FireList", &PlayerDrone::tr_FireList)("tr_FireListB", &PlayerDrone::tr_FireListB)(
        "currentFireForce", &PlayerDrone::currentFireForce);
}

const SoldierTableData* PlayerDrone::Crew() {
    const SoldierTableData* crew = nullptr;
    if (TableDataManager* tables = TableDataManager::instance())
        for (const SoldierTableData* s : tables->GetEquipSoldiers())
            if (s && s->SoldierType == SoldierType::SubSoldier) crew = s;  // the last one counts
    return crew;
}

float PlayerDrone::DamageOf(const SoldierTableData& s) {
    // Both ability slots count: Attack 5 in A and Attack 3 in B give 8, while a soldier without
    // Attack gives 0.
    float damage = 0;
    if (s.AbilityTypeA == SoldierAbilityType::Attack) damage += s.AbilityTypeA_Value;
    if (s.AbilityTypeB == SoldierAbilityType::Attack) damage += s.AbilityTypeB_Value;
    return damage;
}

void PlayerDrone::Init(engine::Transform* followPoint, const SoldierTableData* soldier) {
    soldierTableData = soldier;
    animation.Reset(gameObject()->GetComponentInChildren<engine::Animation>());
    aniEvent.Reset(gameObject()->GetComponentInChildren<AniEvent>());
    if (AniEvent* relay = aniEvent.Get()) relay->SetPlayerDrone(this);
    // The bullets hold this same object, so a new crew's damage is written into it rather than
    // into a new one.
    damageInfo->damage = soldier ? DamageOf(*soldier) : 0.f;
    target.Reset(followPoint);
}

void PlayerDrone::Attack(engine::Transform* newTarget) {
    attackTarget.Reset(newTarget);
    if (!newTarget) {
        // Idle is blended only on the change from attacking to not attacking; repeated null
        // targets would otherwise restart the blend on every call.
        if (isAttack)
            if (engine::Animation* a = animation.Get()) a->Blend(kIdle);
        isAttack = false;
        return;
    }
    isAttack = true;
}

bool PlayerDrone::PlayerAlive() const {
    Player* p = owner ? owner.Get() : ThePlayer();
    return p && !p->isDie;
}

// Reloads the shot. checkTime is cleared last, which lets FixedUpdate start the next wait once
// this shot is spent.
engine::Routine PlayerDrone::FireWait(float wait) {
    co_await engine::WaitGameTime{wait};
    possibleFire = true;
    checkTime = false;
}

void PlayerDrone::FixedUpdate() {
    if (!possibleFire && PlayerAlive() && !checkTime) {
        checkTime = true;
        // Until the first shot has been fired the wait is 0, so a blocked first shot is ready
        // again without the fireSpeed delay.
        StartCoroutine(FireWait(isFirstFirePossible ? 0.f : fireSpeed));
    }
    engine::Transform* follow = target.Get();
    // Without a follow point the drone neither moves nor fires.
    if (!follow) return;
    engine::Transform* self = transform();
    engine::RaycastHit hit;
    // The ray uses the facing left by the previous step, since the turn comes further down. A hit
    // unloads the shot, and a later step starts a new wait for it.
    if (engine::Physics::Raycast(self->position(), self->forward(), kLookAhead, 1 << kLineOfFireLayer, hit,
                                 engine::TriggerQuery::Ignore))
        possibleFire = false;
    // With 0.1 a gap of 10 units shrinks to 9, then 8.1. The clamp keeps a share above 1 from
    // overshooting the follow point.
    const float t = std::clamp(lerpMoveTime, 0.f, 1.f);
    self->SetPosition(self->position() + (follow->position() - self->position()) * t);
    engine::Transform* aim = attackTarget.Get();
    if (!isAttack || !aim) {
        // While isAttack is set but the target is gone, the drone keeps its last facing until
        // Attack is called again.
        if (!isAttack) self->LookAt(follow->position());
        return;
    }
    self->LookAt(aim->position() + engine::Vec3(0, kAimRaise, 0));
    if (possibleFire) Fire();
}

// The early returns leave possibleFire set, so a shot held back here, for instance by the Quest
// camera, goes off on the first step that passes every check.
void PlayerDrone::Fire() {
    StageManager* sm = StageManager::IsInstance() ? StageManager::instance() : nullptr;
    if (sm && sm->StageClear()) return;
    if (!attackTarget) return;
    if (CameraController* cam = CameraController::IsInstance() ? CameraController::instance() : nullptr)
        if (cam->GetCameraType() == CameraType::Quest) return;
    if (!PlayerAlive()) return;
    damageInfo->tag = "Player";
    damageInfo->targetTag = "Enemy";
    damageInfo->player = false;
    if (engine::Animation* a = animation.Get()) a->Blend(kFire);
    isFirstFirePossible = false;
    possibleFire = false;
}

void PlayerDrone::Launch(engine::Transform* muzzle) {
    if (!muzzle) return;
    engine::InstantiateOptions opt;
    opt.position = muzzle->position();
    opt.rotation = muzzle->rotation();
    engine::GameObject* go = engine::Instantiate(bullet, opt);
    if (!go) return;
    if (Bullet* b = go->GetComponent<Bullet>()) b->Init(damageInfo);
    if (auto* rb = go->GetComponent<engine::Rigidbody>()) rb->SetVelocity(currentFireForce * muzzle->forward());
}

// One index serves both lists, so a pair of muzzles fires together; an index beyond a list's end
// skips that list.
void PlayerDrone::CreateBullet(int index) {
    if (index < 0) return;
    const size_t i = static_cast<size_t>(index);
    if (i < tr_FireList.size()) Launch(tr_FireList[i].Get());
    if (i < tr_FireListB.size()) Launch(tr_FireListB[i].Get());
}

}  // namespace game
