/*
 * Runs the aim and fire cycle for player and enemy turrets. After InitPlayer or InitEnemy,
 * LateUpdate picks the player or enemy step, and with a valid target both end in CommonStep. That
 * starts FireWait, which sets possibleFire when the interval is over; LookTarget then aims and
 * calls OnFire if the way is clear. OnFire only fills the shared damageInfo and starts the clip,
 * and the bullets come from the CreateBullet methods. checkTime stays set from the start of the
 * wait to the end of the clip, which keeps waits from overlapping.
 */
#include "game/play/TankTurret.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/camera/CameraController.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyPrison.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/play/Bullet.h"
#include "game/play/BulletLaunch.h"
#include "game/play/FirePath.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

#include <algorithm>

namespace game {

using engine::Vec3;

namespace {
// Objects on this layer block the line of fire of the player's tank (rocks, walls, crates).
constexpr int kFireBlockLayer = 14;
// The ray starts this far below the turret, so that it meets low obstacles.
constexpr float kFireRayDrop = 1.5f;
constexpr float kFireRayLength = 5.f;

bool StageCleared() {
    StageManager* sm = StageManager::instance();
    return sm && sm->stageClear;
}
EnemyType TypeOf(const Enemy* e) { return e ? e->enemyInfo.enemyType : EnemyType::None; }
}  // namespace

void TankTurret::Reflect(engine::Fields<TankTurret>& f) {
    f("bullet", &TankTurret::bullet)("m_FireTransform", &TankTurret::m_FireTransform)("tr_FireList", &TankTurret::tr_FireList)(
        "tr_FireListB", &TankTurret::tr_FireListB)("tr_FirePathList", &TankTurret::tr_FirePathList)(
        "firePath", &TankTurret::firePath)("m_CurrentLaunchForce", &TankTurret::m_CurrentLaunchForce)(
        "damageCount", &TankTurret::damageCount);
}

// Each part is rounded on its own, so the sum can differ from the whole: 25 split in two gives 12
// and 12. A count of zero or less leaves the damage in one piece.
float TankTurret::SplitDamage(float dmg, int count) {
    return static_cast<float>(engine::math::RoundToInt(dmg / static_cast<float>(count > 0 ? count : 1)));
}

void TankTurret::InitPlayer() {
    isPlayerTurret = true;
    particles.clear();
    for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles.emplace_back(ps);
        ps->gameObject()->SetActive(false);
    }
    Player* p = StageManager::CurrentPlayer();
    // Falls back to the hierarchy when the stage manager has no current player to give.
    if (!p) p = GetComponentInParent<Player>();
    player.Reset(p);
    if (p) {
        damage = p->Damage();
        fireCount = p->playerInfo ? p->playerInfo->abilityInfo.fireCount : 1;
        fireSpeed = p->FireSpeed();
        fireDelayTime = p->playerInfo ? p->playerInfo->abilityInfo.fireDelayTime : 0.f;
    }
    currentFireCount = fireCount;
    // LateUpdate and OnFire do nothing until this is set.
    isInitTurret = true;
}

void TankTurret::InitEnemy(Enemy* e) {
    isPlayerTurret = false;
    // Only remembers the player; the turret does not aim until SetTarget(true) sets the target.
    player.Reset(StageManager::CurrentPlayer());
    enemy.Reset(e);
    if (e) {
        const AbilityInfo& a = e->enemyInfo.abilityInfo;
        damage = a.damage;
        fireCount = a.fireCount;
        fireSpeed = a.fireSpeed;
        fireDelayTime = a.fireDelayTime;
    }
    currentFireCount = fireCount;
    isInitTurret = true;
}

void TankTurret::SetTarget(bool on) {
    Player* p = player.Get();
    if (!p) p = StageManager::CurrentPlayer();
    target.Reset(on && p ? p->transform() : nullptr);
}

void TankTurret::LateUpdate() {
    if (!isInitTurret || StageCleared()) return;
    if (isPlayerTurret) PlayerStep();
    else EnemyStep();
}

// Keeps a wait begun in life from making the turret ready after death. checkTime is left as it is;
// OnRespawn clears it.
void TankTurret::StopFireWait() {
    if (checkTimeCo.IsRunning()) StopCoroutine(checkTimeCo);
}

void TankTurret::PlayerStep() {
    Player* p = player.Get();
    if (!p) return;
    if (p->isDie) {
        target.Reset();
        StopFireWait();
        p->AttackDrone(nullptr);
        return;
    }
    if (p->HasNoNearTarget()) {
        target.Reset();
        possibleFire = false;
        checkTime = false;
        p->AttackDrone(nullptr);
        ResetTurret();
        return;
    }
    // Enemies first, then vehicles, prisons and bosses; with none of them alive the target
    // stays what it was.
    if (Enemy* e = p->NearEnemy(); e && !e->isDie) target.Reset(e->transform());
    else if (EnemyVehicle* v = p->NearVehicle(); v && !v->isDie) target.Reset(v->transform());
    else if (EnemyPrison* pr = p->NearPrison(); pr && !pr->isDie) target.Reset(pr->transform());
    else if (EnemyBoss* b = p->NearBoss(); b && !b->isDie && b->isBossAppear) target.Reset(b->transform());

    if (engine::Transform* t = target.Get()) {
        if (engine::GameObject* marker = p->Targeting()) marker->transform()->SetPosition(t->position());
        p->AttackDrone(t);
    }
    CommonStep();
}

void TankTurret::EnemyStep() {
    Enemy* e = enemy.Get();
    if (!e || e->isDie) return;
    Player* p = player.Get();
    // Without a target or a living player the turret swings back to the hull's forward direction.
    if (!target || !p || p->isDie) {
        ResetTurret();
        return;
    }
    CommonStep();
}

void TankTurret::CommonStep() {
    if (!possibleFire && !checkTime) {
        checkTime = true;
        checkTimeCo = StartCoroutine(FireWait());
    }
    LookTarget();
}

engine::Routine TankTurret::FireWait() {
    const EnemyType type = TypeOf(enemy.Get());
    float wait = fireSpeed;
    if (isPlayerTurret || type == EnemyType::Tank) {
        // The first shot after ResetTurret comes without a wait, for the player and enemy tanks
        // only.
        wait = isFirstFirePossible ? 0.f : fireSpeed;
    } else if (type == EnemyType::FacilityTurret && currentFireCount <= 0) {
        // A facility turret fires bursts: the burst pause replaces one interval.
        wait = fireDelayTime;
        // With fireCount 3, fireSpeed 0.5 and fireDelayTime 2, the waits run 0.5, 0.5, 0.5, then
        // 2, 0.5, 0.5, 2 and so on: the long pause also readies the first shot of the next burst.
        currentFireCount = fireCount;
    }
    co_await engine::WaitGameTime{wait};
    possibleFire = true;
    // Counts when the turret becomes ready, not when it fires.
    if (!isPlayerTurret && type == EnemyType::FacilityTurret) --currentFireCount;
}

// The next interval starts only after the clip, so the two add up: a clip of 0.4 and a fireSpeed
// of 1 give a shot about every 1.4.
engine::Routine TankTurret::AniWait(float length) {
    co_await engine::WaitGameTime{length};
    checkTime = false;
}

void TankTurret::LookTarget() {
    engine::Transform* t = target.Get();
    if (!t) return;
    engine::Transform* tr = transform();
    Vec3 d = t->position() - tr->position();
    d.y = 0;
    // Skipped when the target is straight above or below, where no flat direction exists.
    if (glm::dot(d, d) > 1e-12f) tr->SetRotation(engine::math::LookRotation(d));

    const Vec3 origin = tr->position() - Vec3(0, kFireRayDrop, 0);
    engine::RaycastHit hit;
    // Only a hit on the blocking layer within the ray's length holds fire; hitting the target
    // itself does not. Enemy turrets go through the same test.
    const bool blocked = engine::Physics::Raycast(origin, tr->forward(), kFireRayLength, engine::kAllLayers, hit) &&
                         hit.gameObject() && hit.gameObject()->layer() == kFireBlockLayer;
    // possibleFire survives a blocked line, so the shot goes off as soon as the way is clear.
    if (possibleFire && !blocked) OnFire();
}

void TankTurret::OnFire() {
    if (!isInitTurret || StageCleared()) return;
    engine::Transform* t = target.Get();
    if (!t) {
        // Clearing both flags lets CommonStep start a fresh wait once there is a target again.
        possibleFire = false;
        checkTime = false;
        return;
    }
    // Held, not lost: the turret stays ready and fires as soon as the hold ends.
    if (IsQuestCamera()) return;
    if (GamePlayManager::IsInstance() && GamePlayManager::instance()->currentTutorialType != TutorialType::None) return;
    if (StageManager* sm = StageManager::instance(); sm && !sm->CheckPossibleFire()) return;

    if (isPlayerTurret) {
        Player* p = player.Get();
        if (!p || p->isDie) return;
        // Remembered now because CreateBullet_Player runs later: the path leads to where the
        // target was when the clip began.
        targetPos = t->position();
        // Written into the record that earlier bullets also hold, not into a new one.
        damageInfo->damage = SplitDamage(p->Damage(), damageCount);
        damageInfo->tag = "Player";
        damageInfo->targetTag = "Enemy";
        // Follows the target, not the shooter: false here, true for enemy shots.
        damageInfo->player = false;
        if (!p->IsPlayFireAni()) p->PlayAni(TankAniType::Fire);
        StartCoroutine(AniWait(p->FrieAniTime()));
    } else {
        Enemy* e = enemy.Get();
        if (!e) return;
        damageInfo->damage = damage;
        damageInfo->tag = "Enemy";
        damageInfo->targetTag = "Player";
        damageInfo->player = true;
        const char* clip = nullptr;
        switch (TypeOf(e)) {
            case EnemyType::Tank: clip = "Tank_1_1LV_Attack"; break;
            case EnemyType::FacilityTurret: clip = "CannonTowerFire"; break;
            case EnemyType::Robot: clip = "EnemyRobot_Fire"; break;
            default: break;
        }
        // Types without a clip lose their readiness and fire nothing.
        if (!clip) {
            isFirstFirePossible = false;
            possibleFire = false;
            return;
        }
        StartCoroutine(AniWait(e->AniTime(clip)));
        e->StopAni(clip);
        e->PlayAni(clip);
    }
    isFirstFirePossible = false;
    possibleFire = false;
}

void TankTurret::ResetTurret() {
    isFirstFirePossible = true;
    engine::Transform* owner = nullptr;
    if (isPlayerTurret) {
        Player* p = player.Get();
        // Returns before the flags are cleared, so a shot in progress keeps its cycle; the enemy
        // branch clears them first and only skips the turn.
        if (p && p->IsPlayFireAni()) return;
        possibleFire = false;
        checkTime = false;
        owner = p ? p->transform() : nullptr;
    } else {
        possibleFire = false;
        checkTime = false;
        Enemy* e = enemy.Get();
        switch (TypeOf(e)) {
            case EnemyType::Tank:
                if (e->IsPlayFireAni()) return;
                break;
            case EnemyType::FacilityTurret:
                if (e->IsPlayFireAniTurret()) return;
                break;
            case EnemyType::Robot:
                if (e->IsPlayFireAniRobot()) return;
                break;
            // A null enemy has type None and leaves here, which is why e can be used without a
            // test after the switch.
            default: return;
        }
        owner = e->transform();
    }
    if (!owner) return;
    Vec3 f = owner->forward();
    if (glm::dot(f, f) < 1e-12f) return;
    // Turns a fifth of the remaining angle per call: from 90 degrees off, 18 the first time, then
    // 14.4.
    transform()->SetRotation(glm::slerp(transform()->rotation(), engine::math::LookRotation(f), 0.2f));
}

// Each shot first shows the shooter's attack face; a dead shooter fires nothing.
bool TankTurret::ShooterReady() {
    if (isPlayerTurret) {
        Player* p = player.Get();
        if (!p) return false;
        if (p->isDie) {
            target.Reset();
            return false;
        }
        p->SetFace(FaceType::Attack);
        return true;
    }
    Enemy* e = enemy.Get();
    if (!e || e->isDie) return false;
    e->SetFace(FaceType::Attack);
    return true;
}

engine::GameObject* TankTurret::Fire(engine::Transform* muzzle) {
    return LaunchBullet(bullet, muzzle, damageInfo, m_CurrentLaunchForce);
}

void TankTurret::CreateBullet() {
    if (!ShooterReady()) return;
    Fire(m_FireTransform.Get());
}

// One index serves both barrel lists, so a call fires one bullet, two, or none when the index lies
// outside both.
void TankTurret::CreateBullet_Enemy(int index) {
    if (!ShooterReady() || index < 0) return;
    const size_t i = static_cast<size_t>(index);
    if (i < tr_FireList.size()) Fire(tr_FireList[i].Get());
    if (i < tr_FireListB.size()) Fire(tr_FireListB[i].Get());
}

void TankTurret::CreateBullet_Player(int index) {
    if (!ShooterReady()) return;
    // The clamp only keeps a negative index from wrapping to a huge size_t; the checks below still
    // reject it.
    const size_t i = static_cast<size_t>(std::max(index, 0));
    if (tr_FirePathList.empty()) {
        if (index < 0 || i >= tr_FireList.size()) {
            engine::Log::Info("tr_FireList index null !!! : {}", index);
            return;
        }
        Fire(tr_FireList[i].Get());
        if (i < tr_FireListB.size()) Fire(tr_FireListB[i].Get());
        return;
    }
    if (index < 0 || i >= tr_FirePathList.size()) {
        engine::Log::Info("tr_FirePathList index null !!! : {}", index);
        return;
    }
    engine::Transform* start = tr_FirePathList[i].Get();
    auto tpl = firePath.Get();
    if (!start || !tpl) return;
    // Turrets with path points launch no bullet here: the path object receives the target
    // position, bullet template and damage record.
    engine::GameObject* go = engine::Instantiate(tpl, start->position(), start->rotation());
    if (FirePath* fp = go ? go->GetComponent<FirePath>() : nullptr) fp->SetPath(targetPos, bullet, damageInfo);
}

}  // namespace game
