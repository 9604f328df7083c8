#pragma once
// Spawn point of a supply truck. Its route is the Bezier path among its children; stats and
// the drop box come from the enemy table row of its level.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/enemy/VehicleInfo.h"

#include <cstdint>

namespace engine {
class BezierPath;
}

namespace game {

struct EnemyData;
struct VehicleData;
class EnemyVehicle;

class StageVehicle : public engine::Component {
public:
    int id = 0;  // keys the truck's save record
    VehicleInfo vehicleInfo;
    engine::Ref<engine::BezierPath> route;
    const VehicleData* vehicleData = nullptr;  // valid during Init only
    const EnemyData* enemyData = nullptr;
    engine::Ref<EnemyVehicle> spawned;

    static void Reflect(engine::Fields<StageVehicle>& f) {
        f("id", &StageVehicle::id)("vehicleInfo", &StageVehicle::vehicleInfo);
    }

    int Id() const { return id; }
    engine::BezierPath* Route() const { return route.Get(); }

    void Awake() override;
    void Init();
    void SpawnSupplyVehicle(int64_t spawnTime);
    void SetAbilityInfo();
};

}  // namespace game
