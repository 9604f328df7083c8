/*
 * Drives the tank once per physics step: FixedUpdate reads the stick and passes it to Steer, which
 * either turns and moves the tank or, with the stick at rest, hands over to Idle. Idle runs two
 * timers that decide when the move hint appears, and any real stick input hides it again.
 */
#include "game/play/TankMovement.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"
#include "game/camera/CameraController.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIPlay.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {
StageManager* Stages() { return StageManager::IsInstance() ? StageManager::instance() : nullptr; }
void MoveHint(bool on) {
    if (UIPlay* hud = UIPlay::instance()) hud->MoveUIOnOff(on);
}
}  // namespace

void TankMovement::Start() {
    if (UIPlay* hud = UIPlay::instance()) joystick.Reset(hud->Joystick());
}

// The exhaust and dust follow the tank's life.
void TankMovement::OnEnable() {
    for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play(false);
}

void TankMovement::OnDisable() {
    // Also reaches inactive children, which the search in OnEnable leaves out.
    for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Stop(false);
}

void TankMovement::FixedUpdate() {
    engine::Vec2 d{0, 0};
    if (engine::ui::Joystick* j = joystick.Get()) d = j->Direction();
    Steer(d, engine::Time::fixedDeltaTime());
}

void TankMovement::Steer(const engine::Vec2& d, float dt) {
    StageManager* sm = Stages();
    if (sm && sm->stageClear) {
        MoveHint(false);
        return;
    }
    Player* player = StageManager::CurrentPlayer();
    if (!player || !player->Tank()) return;
    GamePlayManager* gm = GamePlayManager::instance();
    if (!gm) return;

    // Also protects the division by len below, which a zero vector would turn into NaN.
    if (glm::dot(d, d) < kMinSqrInput) {
        Idle(dt);
        return;
    }
    stopTime = 0;
    MoveHint(false);
    player->PlayAni(TankAniType::Move);
    joyVec = engine::Vec3(d.x, 0, d.y);  // stick up is world +z, stick right world +x
    // Arguments are x then y, so the angle counts from world +z: stick up gives 0 degrees, stick
    // right 90.
    endRotation = engine::math::AngleAxis(glm::degrees(std::atan2(d.x, d.y)), engine::Vec3(0, 1, 0));
    engine::Transform* tr = transform();
    // A fixed fraction of the remaining turn per step, on purpose not scaled by the step.
    tr->SetRotation(glm::slerp(tr->rotation(), endRotation, gm->tankRotSpeed));
    const float len = glm::length(joyVec);
    // Moves along the stick, not along the tank's nose, so the tank slides while still turning.
    // Half tilt gives half speed.
    tr->SetPosition(tr->position() + (joyVec / len) * len * gm->tankMoveSpeed * dt);
}

void TankMovement::Idle(float dt) {
    GamePlayManager* gm = GamePlayManager::instance();
    stopTimeFirst += dt;
    // The first threshold delays only the first hint: with 5 and 3 seconds it comes after about 8
    // idle seconds, later ones about 3 after each stop.
    if (stopTimeFirst > gm->showMoveUITimeFirst) {
        stopTime += dt;
        // Asked again on each idle step, so the hint also goes away when a popup opens.
        if (stopTime > gm->showMoveUITime) MoveHint(HintAllowed());
    }
    joyVec = engine::Vec3(0);
    if (Player* p = StageManager::CurrentPlayer()) p->StopAni(TankAniType::Move);
}

// The hint stays away while the player is busy with something else or cannot move.
bool TankMovement::HintAllowed() const {
    if (CameraController::IsInstance()) {
        const CameraType t = CameraController::instance()->cameraType;
        if (t == CameraType::Quest || t == CameraType::UpgradeRadar) return false;
    }
    Player* p = StageManager::CurrentPlayer();
    if (p && p->isDie) return false;
    for (const char* popup : {"UIPopup_QuestInfo", "UIPopup_Factory", "UIPopup_Market"})
        if (StageManager::IsScreenOpen(popup)) return false;
    GamePlayManager* gm = GamePlayManager::instance();
    return gm->currentTutorialType == TutorialType::None;
}

}  // namespace game
