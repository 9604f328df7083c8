/*
 * Takes a boss through hiding, first appearance, fighting, death and return. InitBoss picks the
 * starting state from the saved data, BossAppearTime plays the first entrance, FixedUpdate counts
 * down a dead boss or heals one left alone, and OnDie saves the return moment that a later
 * InitBoss is given. Two flags carry the state: isBossAppear false means not yet shown, and isDie
 * with isBossAppear true means waiting to return. Steps that must follow a clip run through
 * GameManager's delays, which hold the boss by Ref since it may be gone by then.
 */
#include "game/enemy/EnemyBoss.h"

#include "engine/anim/Animation.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/camera/CameraController.h"
#include "game/core/GameManager.h"
#include "game/enemy/BossWeapon.h"
#include "game/enemy/EnemyWidget.h"
#include "game/enemy/UIEnemyInfo.h"
#include "game/play/AniEvent.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"
#include "game/quest/QuestManager.h"
#include "game/quest/QuestRules.h"
#include "game/save/UserDataManager.h"
#include "game/services/RvManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

namespace game {

namespace {
constexpr float kWidgetOffset = -590.f;
constexpr float kShowBodyAfter = 0.2f;  // the body shows once the rise has begun
constexpr float kHideBodyAfter = 0.1f;

Stage* CurrentStage() { return StageManager::IsInstance() ? StageManager::instance()->CurrentStage() : nullptr; }
bool StageCleared() { return StageManager::IsInstance() && StageManager::instance()->stageClear; }

// No interstitial may cover a boss's entrance.
void BossAppearing(bool on) {
    if (RvManager::IsInstance()) RvManager::instance()->SetBossAppear(on);
}
}  // namespace

// The enum member's name is part of the clip name, and OnDie matches quest goals by the same name,
// so renaming a member breaks both unless clips and quest data follow.
std::string EnemyBoss::ClipName(const char* suffix) const {
    return "Boss_" + engine::EnumName(bossInfo.bossType) + "_" + suffix;
}

void EnemyBoss::InitBoss(const BossInfo& info, int64_t spawnTime) {
    bossInfo = info;
    animation.Reset(GetComponentInChildren<engine::Animation>(true));
    aniEvent.Reset(GetComponentInChildren<AniEvent>(true));
    if (AniEvent* ev = aniEvent.Get()) ev->SetEnemyBoss(this);
    if (!uiEnemyInfo)
        if (UIEnemyInfo* ui = EnemyWidget::Build()) uiEnemyInfo.Reset(ui);
    bossWeapon.Reset(GetComponent<BossWeapon>());
    tankHealth.Reset(GetComponent<TankHealth>());
    InitWidgetAndHealth();
    ShowBody(true);
    initialised_ = true;

    if (engine::WallClock::IsPassed(spawnTime)) {
        // A saved id tells whether the boss has been met before. Without it the body stays hidden,
        // and isBossAppear false also keeps the widget away.
        isBossAppear = UserDataManager::instance()->IsGetBossId(bossInfo.Id);
        if (isBossAppear) BossIdle();
        else ShowBody(false);  // it waits for the quest camera
        return;
    }
    // Killed before the stage was built and not back yet: down, counting the rest.
    isDie = true;
    // isBossAppear keeps its default of true on this path, which FixedUpdate needs to call
    // OnRespawn when the count ends. A return moment 90 s ahead gives 90.
    remainRespawnTime = static_cast<float>(engine::WallClock::SecondsBetween(engine::WallClock::Now(), spawnTime));
    if (UIEnemyInfo* ui = uiEnemyInfo.Get()) {
        ui->remainRespawnTime = remainRespawnTime;
        ui->OnDie(false);
    }
    // InitWidgetAndHealth has already set up widget and health for a living boss, so the death has
    // to be applied after it.
    if (TankHealth* h = tankHealth.Get()) h->OnDead();
    ShowBody(false);
}

// Also run by OnRespawn, so that widget, weapon and health start again from bossInfo.
void EnemyBoss::InitWidgetAndHealth() {
    const BossInfo& b = bossInfo;
    if (UIEnemyInfo* ui = uiEnemyInfo.Get()) ui->InitInfo(transform(), b.level, b.abilityInfo, &b.dropItemInfos, b.dropItemHoldTime);
    if (BossWeapon* w = bossWeapon.Get()) w->InitEnemy(this);
    if (TankHealth* h = tankHealth.Get()) {
        h->enemyBoss.Reset(this);
        h->InitAbilityInfo_Boss(b.bossType, b.abilityInfo, uiEnemyInfo.Get());
    }
}

void EnemyBoss::ShowBody(bool on) {
    if (engine::GameObject* body = boss.Get()) body->SetActive(on);
}

// Nothing cancels a pending call: it acts when the time is up, whatever state the boss is in by
// then. The Ref lets the delay outlive the boss.
void EnemyBoss::ShowBodyLater(float seconds, bool on) {
    engine::Ref<EnemyBoss> self(this);
    GameManager::instance()->Delay(seconds, [self, on] {
        if (EnemyBoss* b = self.Get()) b->ShowBody(on);
    });
}

// Clearing isDie here also completes a return, because OnRespawn starts the rise but leaves isDie
// set.
void EnemyBoss::BossIdle() {
    isDie = false;
    PlayAni(ClipName("Idle"));
}

float EnemyBoss::BossAppearTime() {
    if (isBossAppear) return 0;
    // The id is saved as the entrance starts, not when it ends, so a later InitBoss finds the boss
    // already met.
    UserDataManager::instance()->AddBossId(bossInfo.Id);
    // Only the first entrance shakes the camera: OnRespawn and OnDie clear the flag that
    // CameraShake tests.
    isShakeCamera = true;
    isDie = false;
    const std::string clip = ClipName("Appear");
    PlayAni(clip);
    BossAppearing(true);
    ShowBodyLater(kShowBodyAfter, true);
    const float length = AniTime(clip);
    engine::Ref<EnemyBoss> self(this);
    GameManager::instance()->Delay(length, [self] {
        // Comes before the check on the boss: the block on interstitials has to be lifted even if
        // the boss was destroyed during the clip.
        BossAppearing(false);
        EnemyBoss* b = self.Get();
        if (!b) return;
        // Set only when the clip's time is over; until then PlaceWidget keeps the widget hidden.
        b->isBossAppear = true;
        if (QuestManager::IsInstance()) QuestManager::instance()->SetQuestTarget();
    });
    return length;
}

void EnemyBoss::CameraShake() {
    if (!isShakeCamera) return;
    if (CameraController::IsInstance()) CameraController::instance()->ShakeEnemyBoss();
}

void EnemyBoss::OnDeath() { ShowBodyLater(kHideBodyAfter, false); }

void EnemyBoss::SetTargetPlayer(bool isTargeting) {
    isTarget = isTargeting;
    if (BossWeapon* w = bossWeapon.Get()) w->SetTarget(isTargeting);
    // A dead boss is left out, or Idle would cut into its Death clip.
    if (!isTargeting && !isDie) PlayAni(ClipName("Idle"));
}

void EnemyBoss::FixedUpdate() {
    if (!initialised_ || StageCleared()) return;
    const float step = engine::Time::fixedDeltaTime();
    PeaceHealing healing{&recoveryStartTime, &recoveryTime};
    if (isDie) {
        // Makes the quiet time before healing start from zero after the return.
        recoveryStartTime = 0;
        if (remainRespawnTime > 0) {
            // Runs with the game's time scale: with steps of 0.02 s, a wait of 10 s takes about
            // 500 steps at scale 1 and 250 at scale 2.
            remainRespawnTime -= engine::Time::timeScale() * step;
            if (UIEnemyInfo* ui = uiEnemyInfo.Get()) ui->SetRespawnTime(remainRespawnTime);
        } else if (isBossAppear) {
            OnRespawn();
        }
    } else if (isTarget) {
        healing.Fight();
    } else {
        healing.Peace(step, tankHealth.Get(), bossInfo.abilityInfo.hpRecovery);
    }
    PlaceWidget();
}

void EnemyBoss::PlaceWidget() {
    UIEnemyInfo* ui = uiEnemyInfo.Get();
    if (!ui) return;
    const engine::Vec3 at = transform()->position();
    const bool onScreen = EnemyWidget::OnScreen(at);
    if (onScreen && isBossAppear) {
        ui->ActiveOnOff(!StageCleared());
        EnemyWidget::MoveAbove(ui, at, kWidgetOffset);
        return;
    }
    // Off screen, or never shown yet: only a fallen boss's countdown may show.
    ui->ActiveOnOff(isDie && onScreen);
}

// FixedUpdate calls this on every step while isDie is set and the count is over; the test on the
// Appear clip keeps the rise from being started again each time.
void EnemyBoss::OnRespawn() {
    const std::string clip = ClipName("Appear");
    if (IsPlayFireAni(clip)) return;  // already rising: tried again next step
    isShakeCamera = false;
    // Drops the return moment saved by OnDie, so that a later load does not find the boss still
    // down.
    UserDataManager::instance()->RemoveBoss(bossInfo.Id);
    InitWidgetAndHealth();
    if (BossWeapon* w = bossWeapon.Get()) w->OnRespawn();
    PlayAni(clip);
    BossAppearing(true);
    ShowBodyLater(kShowBodyAfter, true);
    engine::Ref<EnemyBoss> self(this);
    GameManager::instance()->Delay(AniTime(clip), [self] {
        BossAppearing(false);
        if (EnemyBoss* b = self.Get()) b->isBossAppear = true;
    });
}

void EnemyBoss::OnDie() {
    // A second call would save a later return moment and could count the kill twice.
    if (isDie) return;
    isShakeCamera = false;
    isDie = true;
    Stage* stage = CurrentStage();
    if (Player* p = stage ? stage->GetPlayer() : nullptr) p->isTarget = false;
    if (const QuestData* q = stage ? stage->CurrentQuest() : nullptr;
        q && q->QuestType == QuestType::Kill && QuestRules::BossGoalMatches(q->QuestGoalType, engine::EnumName(bossInfo.bossType)))
        stage->CheckQuest(bossInfo.level, true);

    // The return moment is kept on the wall clock: the countdown runs on while the game is closed.
    const float respawn = bossInfo.abilityInfo.respawnTime;
    UserDataManager::instance()->AddBoss(bossInfo.Id, engine::WallClock::AddSeconds(engine::WallClock::Now(), respawn));
    // Two clocks run from here: this field is counted down in game steps, while the saved moment
    // is for InitBoss on a later load.
    remainRespawnTime = respawn;
    if (UIEnemyInfo* ui = uiEnemyInfo.Get()) {
        ui->remainRespawnTime = remainRespawnTime;
        ui->OnDie(true);
    }
    if (CameraController::IsInstance()) CameraController::instance()->Shake();
    // The body stays visible for the clip; hiding it is left to OnDeath.
    PlayAni(ClipName("Death"));

    QuestManager* quests = QuestManager::instance();
    quests->ResetQuestTarget();
    GameManager::instance()->Delay(0.1f, [] {
        if (QuestManager::IsInstance()) QuestManager::instance()->SetQuestTarget();
    });
}

void EnemyBoss::PlayAni(const std::string& clip) {
    if (engine::Animation* a = animation.Get()) a->CrossFade(clip);
}
float EnemyBoss::AniTime(const std::string& clip) const {
    const engine::Animation* a = animation.Get();
    return a ? a->Length(clip) : 0.f;
}
bool EnemyBoss::IsPlayFireAni(const std::string& clip) const { return animation && animation->IsPlaying(clip); }

void EnemyBoss::OnDestroy() { EnemyWidget::Release(uiEnemyInfo.Get()); }

}  // namespace game
