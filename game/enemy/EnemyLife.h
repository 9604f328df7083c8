#pragma once
// The down time and the quiet-time healing every enemy kind shares. While down the countdown
// runs with the time scale and is shown on the widget; alive and left alone for 3 s, the
// owner heals by its recovery every 1.5 s more.
#include "engine/scene/Object.h"

#include <cstdint>
#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

class TankHealth;
class UIEnemyInfo;

struct EnemyLife {
    float& remainRespawnTime;
    float& recoveryStartTime;
    float& recoveryTime;

    static constexpr float kQuietTime = 3.f;
    static constexpr float kHealBeat = 1.5f;

    // One step of `dt` seconds. True when a down owner's countdown has run out: it respawns.
    bool Step(bool isDie, bool isTarget, float dt, float hpRecovery, TankHealth* health, UIEnemyInfo* ui);

    // Seconds an owner restored with the saved return moment `spawnTime` (wall-clock ticks,
    // 0 for none) stays down; 0 or less: it is alive. A moment further ahead than a full
    // `respawnTime` can only come from a changed clock: it waits `respawnTime` (logged with
    // `owner`), so nothing is ever kept down longer than its own respawn.
    static float RestoredDownTime(int64_t spawnTime, float respawnTime, std::string_view owner);
    // Restores an owner with its saved return moment. Still down: the widget's dead view
    // with the countdown, a health record bullets pass through and the body hidden. Returns
    // the seconds left, 0 when the owner is alive.
    static float RestoreDown(int64_t spawnTime, float respawnTime, std::string_view owner, UIEnemyInfo* ui, TankHealth* health,
                             engine::GameObject* body);
};

}  // namespace game
