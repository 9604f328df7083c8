/*
 * Keeps the time of an enemy's rest after death and of its healing: Step advances both during
 * play, and RestoreDown turns a saved wall-clock moment back into seconds left when an enemy is
 * built. Widget, health and body may each be null.
 */
#include "game/enemy/EnemyLife.h"

#include "engine/platform/WallClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/time/Time.h"
#include "game/enemy/UIEnemyInfo.h"
#include "game/play/TankHealth.h"

namespace game {

bool EnemyLife::Step(bool isDie, bool isTarget, float dt, float hpRecovery, TankHealth* health, UIEnemyInfo* ui) {
    if (isDie) {
        recoveryStartTime = 0;
        // Tested before subtracting, so the return comes one call after the count runs out: with
        // 0.01 left and a step of 0.02 the value becomes -0.01 and the result is false, and the
        // next call gives true.
        if (remainRespawnTime <= 0) return true;
        remainRespawnTime -= engine::Time::timeScale() * dt;
        if (ui) ui->SetRespawnTime(remainRespawnTime);
        return false;
    }
    if (isTarget) {
        recoveryStartTime = 0;
        return false;
    }
    recoveryStartTime += dt;
    // A fight resets only the quiet time; a partly counted heal beat carries over.
    if (recoveryStartTime > kQuietTime) {
        recoveryTime += dt;
        if (recoveryTime > kHealBeat) {
            recoveryTime = 0;
            if (health) health->RecoveryHp(hpRecovery);
        }
    }
    return false;
}

float EnemyLife::RestoredDownTime(int64_t spawnTime, float respawnTime, std::string_view owner) {
    if (spawnTime == 0 || engine::WallClock::IsPassed(spawnTime)) return 0;
    const float remain = static_cast<float>(engine::WallClock::SecondsBetween(engine::WallClock::Now(), spawnTime));
    // Caps the wait: 500 s left with a respawn time of 60 gives 60, while 40 left stays 40.
    if (remain > respawnTime) {
        engine::Log::Info("{} returns in {:.0f} s, more than its respawn time {:.0f} s (clock changed?): waits {:.0f} s", owner,
                          remain, respawnTime, respawnTime);
        return respawnTime;
    }
    return remain;
}

float EnemyLife::RestoreDown(int64_t spawnTime, float respawnTime, std::string_view owner, UIEnemyInfo* ui, TankHealth* health,
                             engine::GameObject* body) {
    const float down = RestoredDownTime(spawnTime, respawnTime, owner);
    if (down <= 0) return 0;
    if (ui) {
        ui->remainRespawnTime = down;
        ui->OnDie(false);
    }
    if (health) health->OnDead();
    if (body) body->SetActive(false);
    return down;
}

}  // namespace game
