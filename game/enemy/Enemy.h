#pragma once
// A ground enemy built by a spawn point: enemy tank, facility turret (cannon tower) or
// robot. Ties its turret, health, rider, movement and info widget together; counts its
// own respawn and heals when left alone.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/data/GameEnums.h"
#include "game/enemy/EnemyInfo.h"

#include <string>

namespace engine {
class Animation;
}

namespace game {

class TankCharacter;
class CharacterFace;
class EnemyAi;
class AniEvent;
class TankHealth;
class TankTurret;
class UIEnemyInfo;

class Enemy : public engine::Component {
public:
    engine::Ref<engine::GameObject> tank;
    engine::Ref<TankCharacter> tankCharacter;
    engine::Ref<CharacterFace> characterFace;
    EnemyInfo enemyInfo;
    engine::Ref<EnemyAi> enemyAi;
    engine::Ref<engine::Animation> animation;
    engine::Ref<AniEvent> aniEvent;
    engine::Ref<TankHealth> tankHealth;
    engine::Ref<TankTurret> tankTurret;
    bool isTarget = false;
    engine::Ref<UIEnemyInfo> uiEnemyInfo;
    bool isDie = false;
    float remainRespawnTime = 0;
    float recoveryStartTime = 0;
    float recoveryTime = 0;

    static void Reflect(engine::Fields<Enemy>& f);

    void Init(const EnemyInfo& info);
    void SetTargetPlayer(bool isTargeting);
    void OnDie();
    void SetFace(FaceType type);
    void PlayAni(const std::string& clip);
    void StopAni(const std::string& clip);
    float AniTime(const std::string& clip) const;
    bool IsPlayFireAni() const;
    bool IsPlayFireAniTurret() const;
    bool IsPlayFireAniRobot() const;

    TankTurret* GetTankTurret() const { return tankTurret.Get(); }
    bool IsTarget() const { return isTarget; }
    UIEnemyInfo* GetUIEnemyInfo() const { return uiEnemyInfo.Get(); }
    const EnemyInfo& GetEnemyInfo() const { return enemyInfo; }
    bool IsDie() const { return isDie; }

    void FixedUpdate() override;
    // The widget lives on the play screen, not in the stage: it goes with its enemy.
    void OnDestroy() override;

    // Vertical offset of the info widget above the enemy, in UI units, by kind.
    static float InfoWidgetOffset(EnemyType type);

private:
    void OnRespawn();
    void InitWidgetAndHealth();
    void PlaceWidget();
    engine::Routine FaceReset();
    bool initialised_ = false;
};

}  // namespace game
