#pragma once
// A boss's gun: turns the boss to face the tank while it is in range and keeps the firing
// rhythm (bursts of ordinary shots ending in a skill shot, then a pause). The projectiles
// themselves come from the boss clips' events.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/play/DamageInfo.h"
#include "game/play/SkillInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class EnemyBoss;
class Player;

class BossWeapon : public engine::Component {
public:
    engine::TemplateRef bullet, bulletSkill;
    engine::Ref<engine::Transform> m_FireTransformA;
    std::vector<engine::Ref<engine::Transform>> tr_FireListA, tr_FireListB;
    float m_CurrentLaunchForce = 20.f;
    bool isInitTurret = false;
    bool possibleFire = false;
    bool checkTime = false;
    engine::Ref<Player> player;
    engine::Ref<EnemyBoss> enemyBoss;
    engine::Ref<engine::Transform> target;
    engine::Vec3 targetPos{0};
    bool isPlayerTurret = false;
    bool isFirstFirePossible = true;
    float damage = 0, damageSkill = 0;
    int fireCount = 1;
    float fireSpeed = 0;
    float fireDelayTime = 0;
    int currentFireCount = 0;
    std::shared_ptr<DamageInfo> damageInfo = std::make_shared<DamageInfo>();
    SkillInfo skillInfo;

    static void Reflect(engine::Fields<BossWeapon>& f) {
        f("bullet", &BossWeapon::bullet)("bulletSkill", &BossWeapon::bulletSkill)(
            "m_FireTransformA", &BossWeapon::m_FireTransformA)("tr_FireListA", &BossWeapon::tr_FireListA)(
            "tr_FireListB", &BossWeapon::tr_FireListB)("m_CurrentLaunchForce", &BossWeapon::m_CurrentLaunchForce);
    }

    void InitEnemy(EnemyBoss* owner);
    void SetTarget(bool isTarget);
    void OnRespawn();
    void CreateBullet();
    void CreateBullet(int index);
    void CreateBulletSkill();

    void LookTarget();
    void OnFire();

    void Update() override;

private:
    bool Silent() const;
    float NextWait();
    engine::Routine FireTimer();
    engine::Routine ClipWait(float length);
    engine::RoutineHandle fireTimer_;
};

}  // namespace game
