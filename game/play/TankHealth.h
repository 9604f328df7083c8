#pragma once
// The hit points of everything destructible in a stage: the player's tank, enemies, vehicles,
// prisons and bosses. Takes damage and recovery, shows the floating numbers, and at zero plays
// the explosion and hands over to the owner's death routine (for the player: the revival).
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/data/AbilityInfo.h"
#include "game/data/GameEnums.h"

namespace engine {
class ParticleSystem;
class AudioSource;
}

namespace game {

class Player;
class Enemy;
class EnemyBoss;
class EnemyVehicle;
class EnemyPrison;
class UIEnemyInfo;

class TankHealth : public engine::Component {
public:
    engine::TemplateRef m_ExplosionPrefab;
    engine::Ref<engine::ParticleSystem> m_ExplosionParticles;
    engine::Ref<engine::AudioSource> m_ExplosionAudio;
    float maxHp = 0;
    float m_CurrentHealth = 0;
    bool m_Dead = false;
    bool isPlayer = false;  // the last damage hit the player's tank
    float damage = 0;       // amount of the last damage taken
    engine::Ref<Enemy> enemy;
    engine::Ref<EnemyBoss> enemyBoss;
    engine::Ref<EnemyVehicle> vehicle;
    engine::Ref<EnemyPrison> prison;
    EnemyType enemyType = EnemyType::None;
    BossType bossType = BossType::None;
    engine::Ref<UIEnemyInfo> uiEnemyInfo;

    static void Reflect(engine::Fields<TankHealth>& f) { f("m_ExplosionPrefab", &TankHealth::m_ExplosionPrefab); }

    Enemy* GetEnemy() const { return enemy.Get(); }
    EnemyBoss* GetEnemyBoss() const { return enemyBoss.Get(); }
    EnemyVehicle* Vehicle() const { return vehicle.Get(); }
    EnemyPrison* Prison() const { return prison.Get(); }
    bool IsDead() const { return m_Dead; }

    void InitAbilityInfo_Player(Player* p);
    void InitAbilityInfo_Enemy(EnemyType type, const AbilityInfo& info, UIEnemyInfo* ui);
    void InitAbilityInfo_Boss(BossType type, const AbilityInfo& info, UIEnemyInfo* ui);
    void TakeDamage(float amount, bool isPlayer);
    void RecoveryHp(float recovery);
    void OnDead() { m_Dead = true; }

    // True when the record belongs to an enemy, vehicle, prison or boss that is already dead,
    // or to a boss still waiting for its entrance (bullets pass through those).
    bool BelongsToDeadEnemy() const;

private:
    engine::Ref<engine::GameObject> explosionObj_;  // root of the prepared explosion copy
    // Full health, alive, the info widget that shows it (none for the player) and the
    // explosion made ready: the common part of every InitAbilityInfo.
    void Revive(float health, UIEnemyInfo* ui);
    void SetupExplosion();
    void ShowDamage();
    void PlayDeathEffect();
    engine::Vec3 ScreenPointOfOwner() const;
};

}  // namespace game
