#pragma once
// The turret of a tank model (the player's and the enemies'): turns to its target, waits the
// fire interval, and starts the fire clip whose events create the bullets.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/play/DamageInfo.h"

#include <memory>
#include <vector>

namespace engine {
class ParticleSystem;
}

namespace game {

class Player;
class Enemy;

class TankTurret : public engine::Component {
public:
    // --- editor values ---
    engine::TemplateRef bullet;
    engine::Ref<engine::Transform> m_FireTransform;
    std::vector<engine::Ref<engine::Transform>> tr_FireList, tr_FireListB;
    std::vector<engine::Ref<engine::Transform>> tr_FirePathList;
    engine::TemplateRef firePath;
    float m_CurrentLaunchForce = 30;
    int damageCount = 1;  // hits one volley is split into (0 counts as 1)

    // --- state ---
    bool isInitTurret = false;
    bool isPlayerTurret = false;
    engine::Ref<Player> player;
    engine::Ref<Enemy> enemy;
    engine::Ref<engine::Transform> target;
    engine::Vec3 targetPos{0};
    float damage = 0, fireSpeed = 0, fireDelayTime = 0;
    int fireCount = 1, currentFireCount = 1;
    bool possibleFire = false;
    bool checkTime = false;
    bool isFirstFirePossible = true;
    engine::RoutineHandle checkTimeCo;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    // Shared with every bullet this turret fires.
    std::shared_ptr<DamageInfo> damageInfo = std::make_shared<DamageInfo>();

    static void Reflect(engine::Fields<TankTurret>& f);

    void InitPlayer();
    void InitEnemy(Enemy* e);
    void SetTarget(bool on);
    void OnRespawn() {
        possibleFire = true;
        checkTime = false;
    }
    void LateUpdate() override;

    void CreateBullet();
    void CreateBullet_Player(int index);
    void CreateBullet_Enemy(int index);

    void LookTarget();
    void OnFire();
    void ResetTurret();

    // The per-hit damage of the player's volleys: Damage / damageCount, halves to even.
    static float SplitDamage(float damage, int damageCount);

private:
    void PlayerStep();
    void EnemyStep();
    void CommonStep();
    void StopFireWait();
    bool ShooterReady();
    engine::GameObject* Fire(engine::Transform* muzzle);
    engine::Routine FireWait();
    engine::Routine AniWait(float length);
};

}  // namespace game
