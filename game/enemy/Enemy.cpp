/*
 * Runs one ground enemy from build to death and back. Init gathers the enemy's parts, and from
 * then on FixedUpdate drives what depends on time: EnemyLife counts the respawn or the healing,
 * and a finished count leads to OnRespawn. SetTargetPlayer and OnDie are entry points that pass a
 * change on to movement, turret, face and widget. The shared state is isDie and isTarget, which
 * choose the branch of each step and the face shown.
 */
#include "game/enemy/Enemy.h"

#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/camera/CameraController.h"
#include "game/enemy/EnemyAi.h"
#include "game/enemy/EnemyLife.h"
#include "game/enemy/EnemyWidget.h"
#include "game/enemy/UIEnemyInfo.h"
#include "game/play/AniEvent.h"
#include "game/play/CharacterFace.h"
#include "game/play/Player.h"
#include "game/play/TankCharacter.h"
#include "game/play/TankHealth.h"
#include "game/play/TankTurret.h"
#include "game/stage/Stage.h"
#include "game/quest/QuestManager.h"
#include "game/quest/QuestRules.h"
#include "game/core/GameManager.h"
#include "game/stage/StageManager.h"

namespace game {

void Enemy::Reflect(engine::Fields<Enemy>& f) {
    f("tank", &Enemy::tank)("tankCharacter", &Enemy::tankCharacter)("characterFace", &Enemy::characterFace);
}

// Enemy tanks have no case of their own and take the default of -620, as would a kind added later
// without one.
float Enemy::InfoWidgetOffset(EnemyType type) {
    switch (type) {
        case EnemyType::FacilityTurret: return -590.f;
        case EnemyType::Robot: return -530.f;
        default: return -620.f;
    }
}

// Order matters: enemyInfo is stored before EnemyAi::Init, which reads the speed from it, and the
// widget and TankHealth are found before InitWidgetAndHealth, which hands the one to the other.
void Enemy::Init(const EnemyInfo& info) {
    animation.Reset(GetComponentInChildren<engine::Animation>(true));
    aniEvent.Reset(GetComponentInChildren<AniEvent>(true));
    if (AniEvent* ev = aniEvent.Get()) ev->enemy.Reset(this);
    enemyInfo = info;

    // The info widget is built once from the play screen's template and reused.
    uiEnemyInfo.Reset(EnemyWidget::Build());
    enemyAi.Reset(GetComponent<EnemyAi>());
    if (EnemyAi* ai = enemyAi.Get()) ai->Init();
    tankTurret.Reset(GetComponentInChildren<TankTurret>(true));
    if (TankTurret* t = tankTurret.Get()) t->InitEnemy(this);
    tankHealth.Reset(GetComponent<TankHealth>());
    InitWidgetAndHealth();
    // A rider already set through the reflected field is kept; the children are searched only when
    // the field is empty. The same goes for the face below.
    if (!tankCharacter) tankCharacter.Reset(GetComponentInChildren<TankCharacter>(true));
    if (TankCharacter* c = tankCharacter.Get()) c->Init_Enemy();
    if (!characterFace) characterFace.Reset(GetComponentInChildren<CharacterFace>(true));
    if (tank) tank->SetActive(true);
    if (enemyInfo.enemyType == EnemyType::Tank) SetFace(FaceType::Idle);
    // FixedUpdate returns at once until this is set, so no step runs on a half-built enemy.
    initialised_ = true;
}

// Shared by Init and OnRespawn: passing on the stats in enemyInfo again is how a returning enemy
// is set up afresh.
void Enemy::InitWidgetAndHealth() {
    if (UIEnemyInfo* ui = uiEnemyInfo.Get())
        ui->InitInfo(transform(), enemyInfo.level, enemyInfo.abilityInfo, &enemyInfo.dropItemInfos, enemyInfo.dropItemHoldTime);
    if (TankHealth* h = tankHealth.Get()) {
        h->enemy.Reset(this);
        h->InitAbilityInfo_Enemy(enemyInfo.enemyType, enemyInfo.abilityInfo, uiEnemyInfo.Get());
    }
}

void Enemy::SetFace(FaceType type) {
    CharacterFace* face = characterFace.Get();
    if (!face) return;
    face->SetFace(type);
    // The damage face does not stay: FaceReset picks a lasting one after a moment. It never asks
    // for Damage itself, so the two do not loop.
    if (type == FaceType::Damage) StartCoroutine(FaceReset());
}

engine::Routine Enemy::FaceReset() {
    co_await engine::WaitGameTime{0.5f};
    // Target and death are read after the wait, so the face fits the state of that moment; an
    // enemy that died in the half second keeps its dead face.
    if (!isDie) SetFace(isTarget ? FaceType::LookTarget : FaceType::Idle);
}

void Enemy::SetTargetPlayer(bool isTargeting) {
    isTarget = isTargeting;
    // An enemy with speed 0 must not reach EnemyAi here, because losing the target there sets
    // canMove and starts a patrol leg. Its turret is still told below.
    if (EnemyAi* ai = enemyAi.Get(); ai && enemyInfo.abilityInfo.speed != 0) ai->SetTargetPlayer(isTargeting);
    if (!isDie) SetFace(isTargeting ? FaceType::LookTarget : FaceType::Idle);
    if (TankTurret* t = tankTurret.Get()) t->SetTarget(isTargeting);
}

void Enemy::FixedUpdate() {
    if (!initialised_) return;
    StageManager* sm = StageManager::instance();
    // A cleared stage freezes the enemy: no respawn, no healing and no widget placement.
    if (sm && sm->stageClear) return;
    // EnemyLife is built anew each step, so the counters have to last in the enemy's own fields.
    // Step returns true once the respawn is due.
    EnemyLife life{remainRespawnTime, recoveryStartTime, recoveryTime};
    if (life.Step(isDie, isTarget, engine::Time::fixedDeltaTime(), enemyInfo.abilityInfo.hpRecovery, tankHealth.Get(),
                  uiEnemyInfo.Get()))
        OnRespawn();
    PlaceWidget();
}

void Enemy::PlaceWidget() {
    UIEnemyInfo* ui = uiEnemyInfo.Get();
    if (!ui) return;
    const engine::Vec3 pos = transform()->position();
    if (!EnemyWidget::OnScreen(pos)) {
        ui->ActiveOnOff(false);
        return;
    }
    StageManager* sm = StageManager::instance();
    ui->ActiveOnOff(!(sm && sm->stageClear));
    EnemyWidget::Place(*ui, pos, InfoWidgetOffset(enemyInfo.enemyType));
}

void Enemy::OnDestroy() { EnemyWidget::Release(uiEnemyInfo); }

void Enemy::OnRespawn() {
    // Cleared before the movement restarts, since a patrol leg gives up when it finds isDie set.
    isDie = false;
    InitWidgetAndHealth();
    if (tank) tank->SetActive(true);
    if (EnemyAi* ai = enemyAi.Get()) ai->OnRespawn();
    if (TankTurret* t = tankTurret.Get()) t->OnRespawn();
    if (TankCharacter* c = tankCharacter.Get()) c->Init_Enemy();
    if (enemyInfo.enemyType == EnemyType::Tank) SetFace(FaceType::Idle);
}

void Enemy::OnDie() {
    // Later hits on a fallen enemy stop here; otherwise the kill would be reported again and the
    // respawn countdown would start over.
    if (isDie) return;
    isDie = true;
    Stage* stage = StageManager::instance() ? StageManager::instance()->CurrentStage() : nullptr;
    // The player's choice of target is made afresh now that this one is down.
    if (Player* p = stage ? stage->GetPlayer() : nullptr) p->isTarget = false;
    if (stage && stage->CurrentQuest()) {
        if (enemyInfo.enemyType == EnemyType::Tank) {
            if (TankCharacter* c = tankCharacter.Get()) c->Die();
            SetFace(FaceType::Dead);
        }
        // A kind for which KillGoal gives no value reports nothing.
        if (auto goal = QuestRules::KillGoal(enemyInfo.enemyType)) stage->ReportQuest(QuestType::Kill, *goal, enemyInfo.level);
    }
    if (CameraController* cam = CameraController::instance()) cam->Shake();
    // Only the body object is switched off; FixedUpdate of this component has to go on to count
    // the respawn time set below.
    if (tank) tank->SetActive(false);
    remainRespawnTime = enemyInfo.abilityInfo.respawnTime;
    if (UIEnemyInfo* ui = uiEnemyInfo.Get()) {
        ui->remainRespawnTime = remainRespawnTime;
        ui->OnDie(true);
    }
    // The fallen enemy no longer counts among the nearest targets: they are picked afresh.
    QuestManager* quests = QuestManager::instance();
    quests->isEnemyCheckTime = false;
    quests->ResetQuestTarget();
    // The callback captures nothing of the enemy, so it still works if the enemy is destroyed in
    // the meantime, and it looks for the manager again when it runs.
    GameManager::instance()->Delay(0.1f, [] {
        if (QuestManager::IsInstance()) QuestManager::instance()->SetQuestTarget();
    });
    if (EnemyAi* ai = enemyAi.Get()) ai->OnDie();
}

void Enemy::PlayAni(const std::string& clip) {
    if (engine::Animation* a = animation.Get()) a->CrossFade(clip);
}
void Enemy::StopAni(const std::string& clip) {
    if (engine::Animation* a = animation.Get()) a->Stop(clip);
}
float Enemy::AniTime(const std::string& clip) const {
    const engine::Animation* a = animation.Get();
    return a ? a->Length(clip) : 0.f;
}
// The firing clips are matched by literal name, so a renamed clip has to be changed here too.
// Without an Animation the answer is false.
bool Enemy::IsPlayFireAni() const { return animation && animation->IsPlaying("TankFire"); }
bool Enemy::IsPlayFireAniTurret() const { return animation && animation->IsPlaying("CannonTowerFire"); }
bool Enemy::IsPlayFireAniRobot() const { return animation && animation->IsPlaying("EnemyRobot_Fire"); }

}  // namespace game
