#pragma once
// Spawn point of an enemy tank, facility turret or robot. The marker's own mesh shows only
// while editing; when its group opens it builds the enemy at its place.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/enemy/EnemyInfo.h"

namespace game {

struct EnemyData;
class Enemy;

class StageEnemy : public engine::Component {
public:
    EnemyInfo enemyInfo;
    const EnemyData* enemyData = nullptr;

    static void Reflect(engine::Fields<StageEnemy>& f) { f("enemyInfo", &StageEnemy::enemyInfo); }

    void Awake() override;
    void Init();
    void SetAbilityInfo();

    engine::Ref<Enemy> spawned;
};

}  // namespace game
