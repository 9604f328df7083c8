/*
 * Moves the game camera by easing it toward a goal on each physics step. SetCameraType picks the
 * mode, samples the tank and radar levels and looks up the matching framing; CopyFraming turns
 * that into the active distance, rotation and rates, which FixedUpdate then applies to the
 * followed transform. Quest mode follows questTarget with its own fixed framing, and the other
 * framed modes follow target; with that transform gone the camera stays where it is. Shakes run as
 * a coroutine that writes the position alongside the follow step, with one flag shared by both
 * kinds so that they never overlap.
 */
#include "game/camera/CameraController.h"

#include <algorithm>

#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/camera/CameraSetting.h"
#include "game/core/ReduceMotion.h"
#include "game/play/Player.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

namespace game {

using engine::Vec3;

void CameraController::Reflect(engine::Fields<CameraController>& f) {
    f("cameraInfos_Stop", &CameraController::cameraInfos_Stop)("cameraInfos_Move", &CameraController::cameraInfos_Move)(
        "cameraInfos_Die", &CameraController::cameraInfos_Die)(
        "cameraInfos_RadarUpgrade", &CameraController::cameraInfos_RadarUpgrade);
    f("questLerpTime", &CameraController::questLerpTime)("questLerpRotTime", &CameraController::questLerpRotTime)(
        "questDistance", &CameraController::questDistance)("questRotation", &CameraController::questRotation)(
        "questShowTime", &CameraController::questShowTime);
    f("buildEnterAddYPos", &CameraController::buildEnterAddYPos)(
        "buildEnterAddLerpTime", &CameraController::buildEnterAddLerpTime);
    f("shakeAmount", &CameraController::shakeAmount)("shakeDuration", &CameraController::shakeDuration)(
        "shakeAmount_Boss", &CameraController::shakeAmount_Boss)("shakeDuration_Boss", &CameraController::shakeDuration_Boss);
}

void CameraController::Awake() {
    SceneSingleton::Awake();
    camera.Reset(GetComponent<engine::Camera>());
}

void CameraController::Start() {
    if (auto* s = GetComponent<CameraSetting>()) engine::Destroy(s);
}

// Needs an exact level match and returns the first one in list order. There is no fallback to a
// nearby level: with entries for levels 1 and 2, a tank at level 3 gets an empty result.
std::optional<CameraInfo> CameraController::GetCameraInfo(CameraType type) const {
    const std::vector<CameraInfo>* list = nullptr;
    int level = tankLevel;
    switch (type) {
        case CameraType::Stop: list = &cameraInfos_Stop; break;
        case CameraType::Move: list = &cameraInfos_Move; break;
        case CameraType::PlayerDie: list = &cameraInfos_Die; break;
        case CameraType::UpgradeRadar:
            list = &cameraInfos_RadarUpgrade;
            // Radar framings are keyed by the radar's level, the other lists by the tank's.
            level = radarLevel;
            break;
        default: return std::nullopt;
    }
    for (const CameraInfo& c : *list)
        if (c.level == level) return c;
    return std::nullopt;
}

// The active values follow the framing in use; the quest mode has its own fixed framing.
void CameraController::CopyFraming() {
    switch (cameraType) {
        case CameraType::Stop:
        case CameraType::Move:
        case CameraType::PlayerDie:
        case CameraType::UpgradeRadar:
            if (cameraInfo) {
                cameraLerpTime = cameraInfo->lerpTime;
                cameraLerpRotTime = cameraInfo->lerpRotTime;
                distance = cameraInfo->distance;
                rotation = cameraInfo->rotation;
            }
            break;
        case CameraType::Quest:
            cameraLerpTime = questLerpTime;
            cameraLerpRotTime = questLerpRotTime;
            distance = questDistance;
            rotation = questRotation;
            break;
        default: break;
    }
}

void CameraController::SetCameraType(CameraType type) {
    StageManager* sm = StageManager::instance();
    Stage* stage = sm ? sm->CurrentStage() : nullptr;
    // Levels are read before the lookup below, which depends on them. Without a stage or player
    // the last known tank level stays in use; FixedUpdate does not refresh either level, so a
    // level gained within a mode shows at the next call.
    if (Player* p = stage ? stage->GetPlayer() : nullptr) tankLevel = p->tankLevel;
    if (UserDataManager* ud = UserDataManager::instance()) radarLevel = ud->radarData.level;
    cameraType = type;
    // Without a matching framing the active values stay those of the last one.
    cameraInfo = GetCameraInfo(type);
    CopyFraming();
}

void CameraController::FixedUpdate() {
    if (cameraType == CameraType::None) return;
    const float dt = engine::Time::fixedDeltaTime();
    engine::Transform* tr = transform();

    const bool framed = cameraType == CameraType::Stop || cameraType == CameraType::Move ||
                        cameraType == CameraType::PlayerDie || cameraType == CameraType::UpgradeRadar;
    // Catches a mode that no longer agrees with the framing in use. If the new mode has no entry
    // either, the old framing is kept rather than cleared.
    if (framed && cameraInfo && cameraInfo->cameraType != cameraType) {
        if (auto found = GetCameraInfo(cameraType)) cameraInfo = found;
    }
    CopyFraming();

    if (cameraType == CameraType::Quest) {
        engine::Transform* q = questTarget.Get();
        if (!q) return;
        Vec3 goal = q->position() + distance;
        // The rate is a fraction of what remains, not a speed: at 0.1, a camera 10 units away
        // moves 1 unit, then 0.9, slowing as it nears. Clamping keeps a rate above 1 from
        // overshooting.
        tr->SetPosition(glm::mix(tr->position(), goal, engine::math::Clamp01(cameraLerpTime)));
        targetRotion = engine::math::Euler(rotation);
    } else {
        engine::Transform* t = target.Get();
        if (!t) return;
        if (cameraType == CameraType::Stop || cameraType == CameraType::Move) {
            // Inside a building the extra rate grows by the step time up to its cap, and drains
            // the same way outside. With 0.02 s steps and a cap of 0.1 it takes about five steps,
            // so the height change eases in.
            if (isEnterBuild) addLerpTime = std::min(addLerpTime + dt, buildEnterAddLerpTime);
            else addLerpTime = std::max(addLerpTime - dt, 0.f);
            Vec3 goal = t->position() + distance + Vec3(0, addYPos, 0);
            tr->SetPosition(glm::mix(tr->position(), goal, engine::math::Clamp01(cameraLerpTime + addLerpTime)));
        } else {
            Vec3 goal = t->position() + distance;
            tr->SetPosition(glm::mix(tr->position(), goal, engine::math::Clamp01(cameraLerpTime)));
        }
        targetRotion = engine::math::Euler(rotation);
    }
    tr->SetRotation(glm::slerp(tr->rotation(), targetRotion, engine::math::Clamp01(cameraLerpRotTime)));
}

void CameraController::OnEnterBuild(bool isEnter) {
    isEnterBuild = isEnter;
    addYPos = isEnter ? buildEnterAddYPos : 0.f;
}

void CameraController::Shake() {
    // Requests made during a running shake are dropped, not queued. Quest mode blocks this shake
    // but not the boss one.
    if (shake || cameraType == CameraType::Quest || ReduceMotion::IsOn()) return;
    shake = true;
    StartCoroutine(ShakeRoutine(shakeAmount, shakeDuration));
}

void CameraController::ShakeEnemyBoss() {
    if (shake || ReduceMotion::IsOn()) return;
    shake = true;
    StartCoroutine(ShakeRoutine(shakeAmount_Boss, shakeDuration_Boss));
}

// Jitters the camera for `duration`; the position is not put back, the follow step pulls the
// camera onto its framing again.
engine::Routine CameraController::ShakeRoutine(float amount, float duration) {
    // Each jitter is offset from this starting point, so the offsets do not add up over the
    // frames. The loop test includes the end, so even a zero duration jitters once.
    const Vec3 origin = transform()->localPosition();
    float timer = 0;
    while (timer <= duration) {
        float x = 0, y = 0;
        engine::Random::InsideUnitCircle(x, y);
        transform()->SetLocalPosition(origin + Vec3(x * amount, y * amount, 0));
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    shake = false;
}

// Measures to the point the camera is heading for, target plus framing distance, so quest mode
// must already be set. A missing target gives 0, which the quest flight's test for at least 1
// takes as arrived.
float CameraController::GetQuestTargetDistance() const {
    engine::Transform* q = questTarget.Get();
    if (!q) return 0;
    return engine::math::Distance(transform()->position(), q->position() + distance);
}

void CameraController::SetZoomLevel(int add) { zoomLevel = std::clamp(zoomLevel + add, 0, 5); }

bool IsQuestCamera() {
    if (!CameraController::IsInstance()) return false;
    return CameraController::instance()->cameraType == CameraType::Quest;
}

}  // namespace game
