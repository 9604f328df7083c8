#pragma once
// Relay on an animated model: its clips call these at the frame a shot leaves the barrel or a
// boss animation ends, and the relay passes the call to its owner.
#include "engine/anim/AnimationEventTarget.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/data/GameEnums.h"

namespace game {

class Player;
class Enemy;
class EnemyBoss;
class PlayerDrone;

class AniEvent : public engine::Component, public engine::AnimationEventTarget {
public:
    engine::Ref<Player> player;
    engine::Ref<Enemy> enemy;
    engine::Ref<EnemyBoss> enemyBoss;
    engine::Ref<PlayerDrone> playerDrone;

    AniEvent();
    static void Reflect(engine::Fields<AniEvent>&) {}

    void SetPlayerTank(Player* p);
    void SetEnemyTank(Enemy* e);
    void SetEnemyBoss(EnemyBoss* b);
    void SetPlayerDrone(PlayerDrone* d);

    void EndEvent(TankAniType type);
    void FireEndEvent(int index);
    void SkillEndEvent(TankAniType type);
    void BossEndEvent(BossAniType type);
};

// Relay for button animations; their end event needs nothing.
class BtnAniEvent : public engine::Component, public engine::AnimationEventTarget {
public:
    BtnAniEvent() {
        RegisterEvent<BtnAniType>("EndEvent", [this](BtnAniType t) { EndEvent(t); });
    }
    static void Reflect(engine::Fields<BtnAniEvent>&) {}
    void EndEvent(BtnAniType) {}
};

}  // namespace game
