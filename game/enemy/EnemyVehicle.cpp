/*
 * Drives a truck along its spawn point's route and handles its destruction and return. InitVehicle
 * binds widget, health, route and rider, then applies a saved down time. Each LateUpdate steps
 * EnemyLife, places the widget and, if the truck is alive, advances distanceTravelled and derives
 * position and rotation from it. OnDie leaves the box, saves the return moment and hides the body;
 * OnRespawn undoes this and restarts the route. A listener on the route re-derives
 * distanceTravelled when its shape changes, and has to be removed before the truck goes.
 */
#include "game/enemy/EnemyVehicle.h"

#include "engine/path/BezierPath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/time/Time.h"
#include "game/data/EnemyData.h"
#include "game/data/TableDataManager.h"
#include "game/enemy/EnemyLife.h"
#include "game/enemy/EnemyWidget.h"
#include "game/enemy/UIEnemyInfo.h"
#include "game/fx/ShaderControl.h"
#include "game/play/CharacterFace.h"
#include "game/play/Player.h"
#include "game/play/TankCharacter.h"
#include "game/play/TankHealth.h"
#include "game/save/UserDataManager.h"
#include "game/stage/DropBoxLeave.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageVehicle.h"

#include "engine/platform/WallClock.h"

#include <glm/geometric.hpp>

namespace game {

void EnemyVehicle::Reflect(engine::Fields<EnemyVehicle>& f) {
    // tankCharacter and characterFace may stay unset here: InitVehicle then looks for them among
    // the children, inactive ones included.
    f("vehicle", &EnemyVehicle::vehicle)("endOfPathInstruction", &EnemyVehicle::endOfPathInstruction)(
        "tankCharacter", &EnemyVehicle::tankCharacter)("characterFace", &EnemyVehicle::characterFace);
}

// A null `spawnPoint` is accepted: the truck then has no route and stands still, and OnDie and
// OnRespawn skip the save record because its key is the spawn point's id.
void EnemyVehicle::InitVehicle(const VehicleInfo& info, StageVehicle* spawnPoint, int64_t spawnTime) {
    vehicleInfo = info;
    stageVehicle.Reset(spawnPoint);
    const int stageNo = StageManager::IsInstance() ? StageManager::instance()->currentStageNo : 0;
    enemyData = TableDataManager::instance()->GetEnemyData(stageNo, EnemyType::Vehicle, vehicleInfo.level);
    if (!enemyData) engine::Log::Info("EnemyVehicle enemyData null !!! : stage {} level {}", stageNo, vehicleInfo.level);

    uiEnemyInfo.Reset(EnemyWidget::Build());
    tankHealth.Reset(GetComponent<TankHealth>());
    InitWidgetAndHealth();

    route.Reset(spawnPoint ? spawnPoint->Route() : nullptr);
    if (engine::BezierPath* path = route.Get()) {
        // Registered even for a route that is too short. DrivableRoute is asked again every frame,
        // so a route that later gains its second anchor sets the truck moving.
        ListenToRoute(path);
        if (path->anchorCount() < 2)
            engine::Log::Info("EnemyVehicle route with fewer than two points, the truck stands still : {}", gameObject()->name());
    }

    if (!tankCharacter) tankCharacter.Reset(GetComponentInChildren<TankCharacter>(true));
    if (TankCharacter* c = tankCharacter.Get()) c->Init_Enemy();
    if (!characterFace) characterFace.Reset(GetComponentInChildren<CharacterFace>(true));

    speed = vehicleInfo.abilityInfo.speed;
    if (engine::GameObject* body = vehicle.Get()) body->SetActive(true);
    if (characterFace) SetFace(FaceType::Idle);
    initialised_ = true;

    // Kept last because everything above sets up a living truck; RestoreDown then switches widget,
    // health and body to the down state if time remains.
    remainRespawnTime = EnemyLife::RestoreDown(spawnTime, vehicleInfo.abilityInfo.respawnTime, gameObject()->name(), uiEnemyInfo.Get(),
                                               tankHealth.Get(), vehicle.Get());
    isDie = remainRespawnTime > 0;
}

void EnemyVehicle::InitWidgetAndHealth() {
    if (UIEnemyInfo* ui = uiEnemyInfo.Get()) ui->InitInfo(transform(), vehicleInfo.level, vehicleInfo.abilityInfo, nullptr, 0);
    if (TankHealth* h = tankHealth.Get()) {
        h->vehicle.Reset(this);
        h->InitAbilityInfo_Enemy(EnemyType::Vehicle, vehicleInfo.abilityInfo, uiEnemyInfo.Get());
    }
}

void EnemyVehicle::SetFace(FaceType type) {
    CharacterFace* face = characterFace.Get();
    if (!face) return;
    face->SetFace(type);
    // Only the damage face times out. The Idle face that FaceReset sets starts no further wait, so
    // the chain ends there.
    if (type == FaceType::Damage) StartCoroutine(FaceReset());
}

engine::Routine EnemyVehicle::FaceReset() {
    co_await engine::WaitGameTime{0.5f};
    // The truck may have been destroyed during the half second; the check keeps the Dead face from
    // being replaced by Idle.
    if (!isDie) SetFace(FaceType::Idle);
}

void EnemyVehicle::ListenToRoute(engine::BezierPath* path) {
    // Drops the earlier registration first, so one truck has at most one listener at a time.
    StopListening();
    listened_.Reset(path);
    // Captures a Ref and tests it on each call instead of relying on a bare `this`, as the path
    // may outlive the truck.
    listenerId_ = path->AddChangedListener([self = engine::Ref<EnemyVehicle>(this)] {
        if (EnemyVehicle* v = self.Get()) v->OnPathChanged();
    });
}

void EnemyVehicle::StopListening() {
    // Uses listened_ rather than the public `route`, so removal goes to the path that issued
    // listenerId_ even if `route` has been changed since. Calling this with nothing registered is
    // harmless.
    if (engine::BezierPath* path = listened_.Get()) path->RemoveChangedListener(listenerId_);
    listened_.Reset();
    listenerId_ = 0;
}

void EnemyVehicle::OnPathChanged() {
    engine::Log::Info("OnPathChanged");
    // The truck carries on from where it stands on the new shape instead of jumping.
    if (engine::BezierPath* path = route.Get()) distanceTravelled = path->GetClosestDistanceAlongPath(transform()->position());
}

engine::BezierPath* EnemyVehicle::DrivableRoute() const {
    engine::BezierPath* path = route.Get();
    return path && path->anchorCount() >= 2 ? path : nullptr;
}

// distanceTravelled is not wrapped here; endOfPathInstruction decides what a distance past the end
// means. Position and rotation must use the same distance and mode, or the truck would face along
// another part of the route.
void EnemyVehicle::PlaceOnRoute(engine::BezierPath& path) {
    transform()->SetPosition(path.GetPointAtDistance(distanceTravelled, endOfPathInstruction));
    // The route may bank on slopes; a truck keeps its wheels level across its width.
    const engine::Vec3 e = engine::math::ToEuler(path.GetRotationAtDistance(distanceTravelled, endOfPathInstruction));
    transform()->SetRotation(engine::math::Euler(e.x, e.y, 0));
}

void EnemyVehicle::LateUpdate() {
    if (!initialised_) return;
    if (StageManager::IsInstance() && StageManager::instance()->stageClear) return;
    const float dt = engine::Time::deltaTime();
    UIEnemyInfo* ui = uiEnemyInfo.Get();
    EnemyLife life{remainRespawnTime, recoveryStartTime, recoveryTime};
    // With the widget's own object inactive, Step gets null and the countdown runs without being
    // displayed.
    UIEnemyInfo* shown = ui && ui->gameObject()->activeSelf() ? ui : nullptr;
    if (life.Step(isDie, isTarget, dt, vehicleInfo.abilityInfo.hpRecovery, tankHealth.Get(), shown)) OnRespawn();
    PlaceWidget();
    // Placed after PlaceWidget so the countdown stays above a destroyed truck, and after Step so a
    // truck that has just respawned drives on in the same frame.
    if (isDie) return;
    if (engine::BezierPath* path = DrivableRoute()) {
        // Scaled by the frame time to keep the pace independent of frame rate: at speed 5 and a
        // 0.02 s frame the truck advances 0.1 units.
        distanceTravelled += speed * dt;
        PlaceOnRoute(*path);
    }
}

void EnemyVehicle::PlaceWidget() {
    UIEnemyInfo* ui = uiEnemyInfo.Get();
    if (!ui || !ui->gameObject()->activeSelf()) return;
    const engine::Vec3 pos = transform()->position();
    if (!EnemyWidget::OnScreen(pos)) {
        ui->ActiveOnOff(false);
        return;
    }
    // Only inside the area the radar has revealed: a truck in the fog shows no label.
    Stage* stage = StageManager::IsInstance() ? StageManager::instance()->CurrentStage() : nullptr;
    ShaderControl* fog = stage ? stage->GetShaderControl() : nullptr;
    // Without a stage or fog control nothing counts as revealed and the label stays hidden. The
    // edge is included: with a GradientDistance of 40, a truck at 40 is labelled and one at 41 is
    // not.
    const bool revealed = fog && glm::length(fog->transform()->position() - pos) <= fog->GradientDistance;
    ui->ActiveOnOff(revealed);
    EnemyWidget::Place(*ui, pos, kWidgetOffset);
}

void EnemyVehicle::OnRespawn() {
    if (StageVehicle* sp = stageVehicle.Get()) UserDataManager::instance()->RemoveVehicle(sp->Id());
    // Back to the start before the body is shown, so the truck does not reappear where it was
    // destroyed.
    distanceTravelled = 0;
    if (engine::BezierPath* path = DrivableRoute()) PlaceOnRoute(*path);
    isDie = false;
    // Refills the health bar and, through the widget's Init, hides the countdown that OnDie turned
    // on.
    InitWidgetAndHealth();
    if (TankCharacter* c = tankCharacter.Get()) c->Init_Enemy();
    SetFace(FaceType::Idle);
    if (engine::GameObject* body = vehicle.Get()) body->SetActive(true);
}

void EnemyVehicle::OnDie() {
    // Keeps a further hit on a downed truck from leaving another box or counting another kill.
    if (isDie) return;
    isDie = true;
    Stage* stage = StageManager::IsInstance() ? StageManager::instance()->CurrentStage() : nullptr;
    Player* player = stage ? stage->GetPlayer() : nullptr;
    // The player's choice of target is made afresh now that this one is down.
    if (player) player->isTarget = false;

    if (!enemyData) {
        engine::Log::Info("EnemyVehicle enemyData null, no drop box !!! : {}", gameObject()->name());
    } else {
        DropBoxLeave::Leave(transform()->parent(), transform()->position(), vehicleInfo.dropItemBoxId, enemyData->DropItemHoldTime);
    }

    if (TankCharacter* c = tankCharacter.Get()) c->Die();
    SetFace(FaceType::Dead);
    if (stage) stage->ReportQuest(QuestType::Kill, QuestGoalType::Vehicle, 1);
    if (player) player->RemoveVehicle(this);
    if (StageVehicle* sp = stageVehicle.Get()) {
        // Two clocks are set from the same respawn time: this wall-clock moment is for restoring
        // from the save, while remainRespawnTime below counts down in play.
        const auto back = engine::WallClock::AddSeconds(engine::WallClock::Now(), vehicleInfo.abilityInfo.respawnTime);
        UserDataManager::instance()->AddVehicle(sp->Id(), back);
    }
    if (engine::GameObject* body = vehicle.Get()) body->SetActive(false);
    remainRespawnTime = vehicleInfo.abilityInfo.respawnTime;
    if (UIEnemyInfo* ui = uiEnemyInfo.Get()) {
        // The widget prints its own copy of the time, so it has to be set before OnDie. The drop
        // list is empty for trucks, so `true` scatters nothing.
        ui->remainRespawnTime = remainRespawnTime;
        ui->OnDie(true);
    }
}

void EnemyVehicle::OnDestroy() {
    StopListening();
    EnemyWidget::Release(uiEnemyInfo);
}

}  // namespace game
