#pragma once
// The game camera: follows the player's tank with a framing chosen by the camera mode and the
// tank (or radar) level, flies to a quest target, rises while the tank is in a building and
// shakes on explosions. Other systems read its mode to hold fire or ignore damage.
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraInfo.h"
#include "game/core/SceneSingleton.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Camera;
}

namespace game {

struct QuestData;

class CameraController : public SceneSingleton<CameraController> {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> questTarget;
    CameraType cameraType = CameraType::None;
    std::vector<CameraInfo> cameraInfos_Stop, cameraInfos_Move, cameraInfos_Die, cameraInfos_RadarUpgrade;
    float questLerpTime = 0.1f;
    float questLerpRotTime = 0.1f;
    engine::Vec3 questDistance{0, 14, -10};
    engine::Vec3 questRotation{50, 0, 0};
    float questShowTime = 2;
    int tankLevel = 1;
    int radarLevel = 1;
    std::optional<CameraInfo> cameraInfo;  // the framing in use
    float cameraLerpTime = 0;
    float cameraLerpRotTime = 0;
    engine::Vec3 distance{0};
    engine::Vec3 rotation{0};
    engine::Quat targetRotion{1, 0, 0, 0};
    float buildEnterAddYPos = 4;
    float buildEnterAddLerpTime = 0.1f;
    bool isEnterBuild = false;
    float addYPos = 0;
    float addLerpTime = 0;
    float shakeAmount = 3, shakeDuration = 0.2f;
    float shakeAmount_Boss = 3, shakeDuration_Boss = 0.2f;
    bool shake = false;
    int zoomLevel = 1;  // stepped by the debug zoom buttons; no framing reads it
    engine::Ref<engine::Camera> camera;

    static void Reflect(engine::Fields<CameraController>& f);

    CameraType GetCameraType() const { return cameraType; }
    float QuestShowTime() const { return questShowTime; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void SetCameraType(CameraType type);
    void OnEnterBuild(bool isEnter);
    void Shake();
    void ShakeEnemyBoss();
    void StartPlay(const std::function<void()>& finish) { if (finish) finish(); }
    void SetTarget(engine::Transform* t) { target.Reset(t); }
    void SetQuestTarget(engine::Transform* t) { questTarget.Reset(t); }
    float GetQuestTargetDistance() const;
    void SetZoomLevel(int add);
    // The introduction of a new quest: after a second the camera flies to `target`, holds
    // the view for questShowTime and returns to the tank (game/camera/CameraQuestFlight.cpp).
    void StartQuestFlight(engine::Transform* target, const QuestData& quest);
    bool IsQuestFlight() const { return questFlight_; }

    // The framing list entry for a mode at the given levels; empty when none matches.
    std::optional<CameraInfo> GetCameraInfo(CameraType type) const;

private:
    bool questFlight_ = false;
    engine::Routine QuestFlight(engine::Ref<engine::Transform> target, bool bossGoal);
    void CopyFraming();
    engine::Routine ShakeRoutine(float amount, float duration);
};

// True while the camera shows a quest target (fire is held and damage ignored then).
bool IsQuestCamera();

}  // namespace game
