/*
 * Runs a breakable cage from spawn through break to return. InitPrison sets up stats, widget and
 * health, then applies a saved down time; until it has run, LateUpdate does nothing. LateUpdate
 * advances countdown and healing through EnemyLife and calls OnRespawn when the countdown runs
 * out. OnDie does the immediate part of a break, and the Release coroutine does the delayed part:
 * box, save record, visible countdown, hidden body. isDie and remainRespawnTime are the state
 * these steps share.
 */
#include "game/enemy/EnemyPrison.h"

#include "engine/anim/Animator.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/time/Time.h"
#include "game/data/EnemyData.h"
#include "game/data/TableDataManager.h"
#include "game/enemy/EnemyLife.h"
#include "game/enemy/EnemyWidget.h"
#include "game/enemy/UIEnemyInfo.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"
#include "game/save/UserDataManager.h"
#include "game/stage/DropBoxLeave.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/stage/StagePrison.h"

namespace game {

void EnemyPrison::InitPrison(const PrisonInfo& info, StagePrison* spawnPoint, int64_t spawnTime) {
    prisonInfo = info;
    stagePrison.Reset(spawnPoint);
    const int stageNo = StageManager::IsInstance() ? StageManager::instance()->currentStageNo : 0;
    // A missing row costs only the drop box in Release; health and respawn time come from `info`.
    enemyData = TableDataManager::instance()->GetEnemyData(stageNo, EnemyType::Prison, prisonInfo.level);
    if (!enemyData) engine::Log::Info("EnemyPrison enemyData null !!! : stage {} level {}", stageNo, prisonInfo.level);
    animator.Reset(GetComponentInChildren<engine::Animator>(true));
    // Said once per prison: it still breaks and leaves its box, only nobody cheers.
    if (!animator) engine::Log::Info("EnemyPrison without captives (no Animator) : {}", gameObject()->name());

    uiEnemyInfo.Reset(EnemyWidget::Build());
    tankHealth.Reset(GetComponent<TankHealth>());
    InitWidgetAndHealth();
    if (engine::GameObject* body = prison.Get()) body->SetActive(true);
    if (engine::GameObject* c = cage.Get()) c->SetActive(true);
    initialised_ = true;

    // Has to come after the widget, health and body are set up as alive, because RestoreDown
    // overrides them with the down state. With 40 s left isDie becomes true; with 0 the prison
    // starts whole.
    remainRespawnTime = EnemyLife::RestoreDown(spawnTime, prisonInfo.abilityInfo.respawnTime, gameObject()->name(), uiEnemyInfo.Get(),
                                               tankHealth.Get(), prison.Get());
    isDie = remainRespawnTime > 0;
}

// Serves both the first spawn and each respawn. The null drop list leaves the widget's own list
// empty, so its OnDie scatters nothing for a prison.
void EnemyPrison::InitWidgetAndHealth() {
    if (UIEnemyInfo* ui = uiEnemyInfo.Get()) ui->InitInfo(transform(), prisonInfo.level, prisonInfo.abilityInfo, nullptr, 0);
    if (TankHealth* h = tankHealth.Get()) {
        h->prison.Reset(this);
        h->InitAbilityInfo_Enemy(EnemyType::Prison, prisonInfo.abilityInfo, uiEnemyInfo.Get());
    }
}

void EnemyPrison::SetCaptives(const char* state) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    a->ResetParameters();
    a->SetBool(state, true);
}

void EnemyPrison::LateUpdate() {
    if (!initialised_) return;
    // A cleared stage freezes the prison: countdown, healing and widget placement all stop here.
    if (StageManager::IsInstance() && StageManager::instance()->stageClear) return;
    UIEnemyInfo* ui = uiEnemyInfo.Get();
    // EnemyLife holds references, so Step writes into this component's own fields and progress
    // carries over although `life` is rebuilt each frame.
    EnemyLife life{remainRespawnTime, recoveryStartTime, recoveryTime};
    UIEnemyInfo* shown = ui && ui->gameObject()->activeSelf() ? ui : nullptr;
    if (life.Step(isDie, isTarget, engine::Time::deltaTime(), prisonInfo.abilityInfo.hpRecovery, tankHealth.Get(), shown))
        OnRespawn();
    PlaceWidget();
}

void EnemyPrison::PlaceWidget() {
    UIEnemyInfo* ui = uiEnemyInfo.Get();
    if (!ui || !ui->gameObject()->activeSelf()) return;
    const engine::Vec3 pos = transform()->position();
    const bool onScreen = EnemyWidget::OnScreen(pos);
    ui->ActiveOnOff(onScreen);
    if (onScreen) EnemyWidget::Place(*ui, pos, kWidgetOffset);
}

void EnemyPrison::OnRespawn() {
    UserDataManager::instance()->RemovePrison(prisonInfo.Id);
    isDie = false;
    InitWidgetAndHealth();
    if (engine::GameObject* body = prison.Get()) body->SetActive(true);
    if (engine::GameObject* c = cage.Get()) c->SetActive(true);
    SetCaptives("Idle");
}

void EnemyPrison::OnDie() {
    // A second call while down must not count the quest kill again or start a second Release.
    if (isDie) return;
    isDie = true;
    Stage* stage = StageManager::IsInstance() ? StageManager::instance()->CurrentStage() : nullptr;
    Player* player = stage ? stage->GetPlayer() : nullptr;
    // The player's choice of target is made afresh now that this one is down.
    if (player) player->isTarget = false;
    if (stage) stage->ReportQuest(QuestType::Kill, QuestGoalType::Prison, 1);
    if (player) player->RemovePrison(this);

    SetCaptives("Victory");
    if (engine::GameObject* c = cage.Get()) c->SetActive(false);
    remainRespawnTime = prisonInfo.abilityInfo.respawnTime;
    if (UIEnemyInfo* ui = uiEnemyInfo.Get()) {
        // Set before OnDie, which writes the widget's own remainRespawnTime into the countdown
        // text.
        ui->remainRespawnTime = remainRespawnTime;
        ui->OnDie(true);
        // The countdown waits until the captives have left their box.
        ui->RespawnTimeOnOff(false);
    }
    StartCoroutine(Release());
}

engine::Routine EnemyPrison::Release() {
    // The body stays visible during this wait so the captives can be seen cheering. The countdown
    // is already running: of a 60 s respawn time, about 58 s are left when the text appears.
    co_await engine::WaitGameTime{kReleaseTime};
    if (!enemyData) {
        engine::Log::Info("EnemyPrison enemyData null, no drop box !!! : {}", gameObject()->name());
    } else {
        DropBoxLeave::Leave(transform()->parent(), transform()->position(), prisonInfo.dropItemBoxId, enemyData->DropItemHoldTime);
    }
    const int64_t back = engine::WallClock::AddSeconds(engine::WallClock::Now(), prisonInfo.abilityInfo.respawnTime);
    // Recorded even when no box could be left, so the return moment is still there for a later
    // InitPrison.
    UserDataManager::instance()->AddPrison(prisonInfo.Id, back);
    if (UIEnemyInfo* ui = uiEnemyInfo.Get()) ui->RespawnTimeOnOff(true);
    if (engine::GameObject* body = prison.Get()) body->SetActive(false);
}

void EnemyPrison::OnDestroy() { EnemyWidget::Release(uiEnemyInfo); }

}  // namespace game
