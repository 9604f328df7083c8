#pragma once
// A supply truck that drives its spawn point's route without end. It does not shoot; when
// destroyed it leaves a drop box and comes back (at the route's start) after its respawn
// time, which is kept on the wall clock.
#include "engine/path/EndOfPathMode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/data/GameEnums.h"
#include "game/enemy/VehicleInfo.h"

#include <cstdint>

namespace engine {
class BezierPath;
}

namespace game {

struct EnemyData;
class CharacterFace;
class StageVehicle;
class TankCharacter;
class TankHealth;
class UIEnemyInfo;

class EnemyVehicle : public engine::Component {
public:
    engine::Ref<engine::GameObject> vehicle;  // the visible body
    engine::Ref<engine::BezierPath> route;     // the spawn point's route; none: the truck stands still
    engine::EndOfPathMode endOfPathInstruction = engine::EndOfPathMode::Loop;
    float speed = 5.f;
    float distanceTravelled = 0;
    VehicleInfo vehicleInfo;
    engine::Ref<TankCharacter> tankCharacter;
    engine::Ref<CharacterFace> characterFace;
    engine::Ref<TankHealth> tankHealth;
    engine::Ref<UIEnemyInfo> uiEnemyInfo;
    bool isDie = false;
    bool isTarget = false;
    float remainRespawnTime = 0;
    float recoveryStartTime = 0;
    float recoveryTime = 0;
    engine::Ref<StageVehicle> stageVehicle;
    const EnemyData* enemyData = nullptr;  // a row of the enemy table (rows live for the run)

    static void Reflect(engine::Fields<EnemyVehicle>& f);  // in the .cpp: the rider's types are complete there

    void InitVehicle(const VehicleInfo& info, StageVehicle* spawnPoint, int64_t spawnTime);
    void OnDie();
    void SetTargetPlayer(bool isTargeting) { isTarget = isTargeting; }
    void SetFace(FaceType type);
    void OnPathChanged();

    bool IsDie() const { return isDie; }
    bool IsTarget() const { return isTarget; }
    const VehicleInfo& GetVehicleInfo() const { return vehicleInfo; }
    UIEnemyInfo* GetUIEnemyInfo() const { return uiEnemyInfo.Get(); }

    void LateUpdate() override;
    void OnDestroy() override;

    // Vertical offset of the info widget above the truck, in UI units.
    static constexpr float kWidgetOffset = -650.f;

private:
    void OnRespawn();
    void InitWidgetAndHealth();
    void PlaceWidget();
    // The route when it can be driven (two anchors or more), else null.
    engine::BezierPath* DrivableRoute() const;
    // Puts the truck at distanceTravelled on the route, upright (no roll).
    void PlaceOnRoute(engine::BezierPath& path);
    void ListenToRoute(engine::BezierPath* path);
    void StopListening();
    engine::Routine FaceReset();

    bool initialised_ = false;
    engine::Ref<engine::BezierPath> listened_;
    int listenerId_ = 0;
};

}  // namespace game
