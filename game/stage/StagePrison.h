#pragma once
// Spawn point of a prison. Stats and the captives' drop box come from the enemy table row
// of its level.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/enemy/VehicleInfo.h"

#include <cstdint>

namespace game {

struct EnemyData;
struct PrisonData;
class EnemyPrison;

class StagePrison : public engine::Component {
public:
    PrisonInfo prisonInfo;
    int prisonId = 0;
    const PrisonData* prisonData = nullptr;  // valid during Init only
    const EnemyData* enemyData = nullptr;
    engine::Ref<EnemyPrison> spawned;

    static void Reflect(engine::Fields<StagePrison>& f) { f("prisonInfo", &StagePrison::prisonInfo); }

    void Awake() override;
    void Init();
    void SpawnPrison(int64_t spawnTime);
    void SetAbilityInfo();
};

}  // namespace game
