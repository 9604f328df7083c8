#pragma once
// Ground enemies (tanks, facility turrets, robots). First cut: the members the player's
// targeting, turret and health use; the quest, drop, respawn and movement steps belong here too.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "game/data/GameEnums.h"
#include "game/enemy/EnemyInfo.h"

#include <string>

namespace engine {
class Animation;
}

namespace game {

class TankTurret;
class TankHealth;
class TankCharacter;
class CharacterFace;
class AniEvent;

class Enemy : public engine::Component {
public:
    engine::Ref<engine::GameObject> tank;
    engine::Ref<TankCharacter> tankCharacter;
    engine::Ref<CharacterFace> characterFace;
    EnemyInfo enemyInfo;
    engine::Ref<engine::Animation> animation;
    engine::Ref<AniEvent> aniEvent;
    engine::Ref<TankHealth> tankHealth;
    engine::Ref<TankTurret> tankTurret;
    bool isTarget = false;
    bool isDie = false;

    static void Reflect(engine::Fields<Enemy>& f) { f("tank", &Enemy::tank); }

    bool IsDie() const { return isDie; }
    bool IsTarget() const { return isTarget; }
    TankTurret* GetTankTurret() const { return tankTurret.Get(); }
    const EnemyInfo& GetEnemyInfo() const { return enemyInfo; }

    void SetTargetPlayer(bool isTargeting);
    void SetFace(FaceType type);
    void OnDie();
    void PlayAni(const std::string& clip);
    void StopAni(const std::string& clip);
    float AniTime(const std::string& clip) const;
    bool IsPlayFireAni() const;
    bool IsPlayFireAniTurret() const;
    bool IsPlayFireAniRobot() const;

private:
    bool IsPlaying(const std::string& clip) const;
};

}  // namespace game
