#pragma once
// A cage holding captives. Breaking it sets the captives cheering and, two seconds later,
// leaves a drop box (their thanks); the cage closes again after its respawn time, which is
// kept on the wall clock.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/enemy/VehicleInfo.h"

#include <cstdint>

namespace engine {
class Animator;
}

namespace game {

struct EnemyData;
class StagePrison;
class TankHealth;
class UIEnemyInfo;

class EnemyPrison : public engine::Component {
public:
    engine::Ref<engine::GameObject> prison;  // the visible body
    engine::Ref<engine::GameObject> cage;
    engine::Ref<StagePrison> stagePrison;
    PrisonInfo prisonInfo;
    const EnemyData* enemyData = nullptr;
    engine::Ref<TankHealth> tankHealth;
    engine::Ref<UIEnemyInfo> uiEnemyInfo;
    bool isDie = false;
    bool isTarget = false;
    float remainRespawnTime = 0;
    float recoveryStartTime = 0;
    float recoveryTime = 0;
    engine::Ref<engine::Animator> animator;  // the captives: bool parameters "Idle" and "Victory"

    static void Reflect(engine::Fields<EnemyPrison>& f) { f("prison", &EnemyPrison::prison)("cage", &EnemyPrison::cage); }

    void InitPrison(const PrisonInfo& info, StagePrison* spawnPoint, int64_t spawnTime);
    void OnDie();
    void SetTargetPlayer(bool isTargeting) { isTarget = isTargeting; }

    bool IsDie() const { return isDie; }
    bool IsTarget() const { return isTarget; }
    const PrisonInfo& GetPrisonInfo() const { return prisonInfo; }
    UIEnemyInfo* GetUIEnemyInfo() const { return uiEnemyInfo.Get(); }

    void LateUpdate() override;
    void OnDestroy() override;

    // Vertical offset of the info widget above the prison, in UI units.
    static constexpr float kWidgetOffset = -550.f;
    // Seconds between the break and the captives' drop box.
    static constexpr float kReleaseTime = 2.f;

private:
    void OnRespawn();
    void InitWidgetAndHealth();
    void PlaceWidget();
    // Every parameter off, then `state` on; a prison without captives has nothing to set.
    void SetCaptives(const char* state);
    engine::Routine Release();

    bool initialised_ = false;
};

}  // namespace game
