/*
 * Runs a boss's fire cycle. Update starts FireTimer, which opens possibleFire after a wait;
 * LookTarget then turns the boss and calls OnFire, which picks attack or skill, fills damageInfo
 * and starts the clip wait that lets the next cycle begin. The CreateBullet methods launch
 * separately, with whatever damageInfo holds from the last OnFire. InitEnemy has to come first,
 * since Update does nothing until isInitTurret is set.
 */
#include "game/enemy/BossWeapon.h"

#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/camera/CameraController.h"
#include "game/enemy/EnemyBoss.h"
#include "game/play/BulletLaunch.h"
#include "game/play/BulletSkill.h"
#include "game/play/Player.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

namespace game {

using engine::Vec3;

namespace {
// Rocks, crates, trees and fences stand on this layer and hold a boss's fire.
constexpr int kFireBlockLayer = 14;
constexpr float kFireRayLength = 5.f;
// The boss stands on the ground; a ray along the ground itself would only graze the foot of
// an obstacle, so it leaves at chest height.
constexpr float kFireRayLift = 1.f;
constexpr float kSkillLinger = 0.05f;

bool StageCleared() { return StageManager::IsInstance() && StageManager::instance()->stageClear; }
}  // namespace

// The stats are copied here, so later changes to the owner's abilityInfo are not picked up, except
// skillDelayTime, which OnFire reads afresh.
void BossWeapon::InitEnemy(EnemyBoss* owner) {
    isPlayerTurret = false;
    enemyBoss.Reset(owner);
    player.Reset(StageManager::CurrentPlayer());
    if (owner) {
        const AbilityInfo& a = owner->bossInfo.abilityInfo;
        damage = a.damage;
        damageSkill = a.skillDamage;
        fireCount = a.fireCount;
        fireSpeed = a.fireSpeed;
        fireDelayTime = a.fireDelayTime;
    }
    currentFireCount = fireCount;
    isInitTurret = true;
}

void BossWeapon::SetTarget(bool isTarget) {
    Player* p = player.Get();
    if (!p) p = StageManager::CurrentPlayer();
    if (isTarget) {
        target.Reset(p ? p->transform() : nullptr);
        return;
    }
    // Remembered so that CreateBulletSkill still has a place to land once the target is gone.
    if (p) targetPos = p->transform()->position();
    target.Reset();
    currentFireCount = fireCount;  // the next burst starts from its first shot
}

// With possibleFire already open, a boss that has a target can shoot without a FireTimer wait.
void BossWeapon::OnRespawn() {
    possibleFire = true;
    checkTime = false;
}

bool BossWeapon::Silent() const {
    const EnemyBoss* b = enemyBoss.Get();
    // A boss still waiting for its entrance stands unseen and must not give itself away.
    return !b || b->isDie || !b->isBossAppear;
}

void BossWeapon::Update() {
    if (StageCleared() || !isInitTurret || Silent()) return;
    Player* p = player.Get();
    if (target && p && !p->isDie) {
        // checkTime normally stays set from the start of the wait to the end of the clip, so a
        // shot's wait begins after the previous clip. With a 1 s clip and a fireSpeed of 0.5,
        // shots are about 1.5 s apart.
        if (!possibleFire && !checkTime) {
            checkTime = true;
            // Losing the target clears checkTime while a timer may still be running; the old one
            // would open possibleFire too early.
            if (fireTimer_.IsRunning()) StopCoroutine(fireTimer_);
            fireTimer_ = StartCoroutine(FireTimer());
        }
        LookTarget();
        return;
    }
    possibleFire = false;
    checkTime = false;
    // Makes the first shot at a newly found target come without a wait.
    isFirstFirePossible = true;
}

// Refills the count as a side effect, so call it once per wait. With fireCount 3, fireSpeed
// separates the three shots, then the count is 0 and fireDelayTime precedes the next burst.
float BossWeapon::NextWait() {
    if (isFirstFirePossible) return 0;
    if (currentFireCount <= 0) {
        currentFireCount = fireCount;
        return fireDelayTime;
    }
    return fireSpeed;
}

engine::Routine BossWeapon::FireTimer() {
    co_await engine::WaitGameTime{NextWait()};
    possibleFire = true;
}

engine::Routine BossWeapon::ClipWait(float length) {
    co_await engine::WaitGameTime{length};
    checkTime = false;
}

void BossWeapon::LookTarget() {
    engine::Transform* t = target.Get();
    if (!t) return;
    engine::Transform* tr = transform();
    Vec3 d = t->position() - tr->position();
    // Dropping the height keeps the boss upright. The length test below skips the turn when the
    // target is straight above or below, where no direction is left.
    d.y = 0;
    if (glm::dot(d, d) > 1e-12f) tr->SetRotation(engine::math::LookRotation(d));
    const bool blocked = engine::Physics::Raycast(tr->position() + Vec3(0, kFireRayLift, 0), tr->forward(), kFireRayLength,
                                                  1 << kFireBlockLayer);
    // A blocked shot leaves possibleFire set, so it goes off as soon as the way is clear.
    if (possibleFire && !blocked) OnFire();
}

void BossWeapon::OnFire() {
    EnemyBoss* b = enemyBoss.Get();
    // Returning here touches neither possibleFire nor the count, so the shot is held back rather
    // than lost.
    if (StageCleared() || !target || IsQuestCamera() || !b || b->isDie) return;
    damageInfo->tag = "Enemy";
    damageInfo->targetTag = "Player";
    damageInfo->player = true;

    // Holds the count including this shot: fireCount 3 gives 3, 2, 1, two attacks and then the
    // skill. With fireCount 1 each shot is the skill.
    const int left = currentFireCount--;
    std::string clip;
    if (left > 1) {
        damageInfo->damage = damage;
        clip = b->ClipName("Attack");
    } else {
        // The burst's last shot is the skill.
        clip = b->ClipName("SkillReady");
        damageInfo->damage = damageSkill;
        skillInfo.delayTime = b->bossInfo.abilityInfo.skillDelayTime;
        // The skill outlasts its clip slightly: a 1.2 s clip gives 1.25.
        skillInfo.destroyTime = b->AniTime(clip) + kSkillLinger;
    }
    if (!b->IsPlayFireAni(clip)) b->PlayAni(clip);
    StartCoroutine(ClipWait(b->AniTime(clip)));
    isFirstFirePossible = false;
    possibleFire = false;
}

void BossWeapon::CreateBullet() {
    const EnemyBoss* b = enemyBoss.Get();
    if (!b || b->isDie) return;
    LaunchBullet(bullet, m_FireTransformA.Get(), damageInfo, m_CurrentLaunchForce);
}

// One index serves both lists, which may differ in length; a side without that entry launches
// nothing.
void BossWeapon::CreateBullet(int index) {
    const EnemyBoss* b = enemyBoss.Get();
    if (!b || b->isDie || index < 0) return;
    const size_t i = static_cast<size_t>(index);
    if (i < tr_FireListA.size()) LaunchBullet(bullet, tr_FireListA[i].Get(), damageInfo, m_CurrentLaunchForce);
    if (i < tr_FireListB.size()) LaunchBullet(bullet, tr_FireListB[i].Get(), damageInfo, m_CurrentLaunchForce);
}

void BossWeapon::CreateBulletSkill() {
    const EnemyBoss* b = enemyBoss.Get();
    if (!b || b->isDie) return;
    auto tpl = bulletSkill.Get();
    if (!tpl) return;
    // The skill appears at the target itself, not at a muzzle, with a random turn about the
    // vertical axis.
    const Vec3 at = target ? target->position() : targetPos;
    const float yaw = static_cast<float>(engine::Random::Range(-90, 90));
    engine::GameObject* go = engine::Instantiate(tpl, at, engine::math::AngleAxis(yaw, Vec3(0, 1, 0)));
    if (BulletSkill* s = go ? go->GetComponent<BulletSkill>() : nullptr) s->Init(damageInfo, skillInfo);
}

}  // namespace game
