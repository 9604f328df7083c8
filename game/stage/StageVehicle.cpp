/*
 * Builds a supply truck at its marker. Init finds the route and the saved time, then
 * SpawnSupplyVehicle fills the stats, builds the truck, gives it the info, the marker and the
 * time, and lists it in the current stage.
 */
#include "game/stage/StageVehicle.h"

#include "engine/path/BezierPath.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/save/UserDataManager.h"
#include "game/stage/SpawnPointStats.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

namespace game {

void StageVehicle::Awake() {
    // The marker's mesh is an editing aid only.
    if (auto* mr = GetComponent<engine::MeshRenderer>()) mr->SetEnabled(false);
}

void StageVehicle::Init() {
    // Found before the spawn because the truck receives this marker and can ask it for Route(). A
    // missing route is logged but does not stop the build.
    route.Reset(GetComponentInChildren<engine::BezierPath>(true));
    if (!route) engine::Log::Info("StageVehicle without a route, the truck stands still : {} (id {})", gameObject()->name(), id);
    vehicleData = UserDataManager::instance()->GetVehicleData(id);
    // Copied while the record pointer is still good; no record means 0.
    const int64_t time = vehicleData ? vehicleData->time : 0;
    vehicleData = nullptr;  // the record may move once the save changes
    SpawnSupplyVehicle(time);
}

void StageVehicle::SpawnSupplyVehicle(int64_t spawnTime) {
    // Writes into vehicleInfo, so it must come before InitVehicle is given that info.
    SetAbilityInfo();
    engine::GameObject* go = SpawnPointStats::BuildAt(*this, vehicleInfo.vehicle, "StageVehicle");
    if (!go) return;
    EnemyVehicle* v = go->GetComponent<EnemyVehicle>();
    if (!v) {
        engine::Log::Info("StageVehicle EnemyVehicle null !!! : {} ({})", gameObject()->name(), vehicleInfo.vehicle.path);
        return;
    }
    v->InitVehicle(vehicleInfo, this, spawnTime);
    spawned.Reset(v);
    // The truck is already set up here; without a current stage it just goes unlisted.
    if (Stage* stage = StageManager::instance()->CurrentStage()) SpawnPointStats::AddOnce(stage->supplyVehicleList, v);
}

void StageVehicle::SetAbilityInfo() {
    // The drop box id lands in vehicleInfo and reaches the truck with the rest.
    enemyData = SpawnPointStats::Fill(EnemyType::Vehicle, vehicleInfo.level, vehicleInfo.abilityInfo, vehicleInfo.dropItemInfos,
                                      vehicleInfo.dropItemBoxId);
}

}  // namespace game
