// The player's side of the drone: a drone flies while a sub-soldier is equipped and goes
// when none is.
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Template.h"
#include "game/core/ResourcesManager.h"
#include "game/data/SoldierTableData.h"
#include "game/play/Player.h"
#include "game/play/PlayerDrone.h"

namespace game {

// Can be called again after any crew change: an existing drone is kept and only set up anew, so
// the damage follows the new crew. It reads droneTarget, which must be wired before the call for
// the drone to fly.
void Player::LaodDrone() {
    const SoldierTableData* crew = PlayerDrone::Crew();
    if (!crew) {
        if (engine::GameObject* go = drone.Get()) engine::Destroy(go);
        drone.Reset();
        playerDrone.Reset();
        return;
    }
    if (!drone) {
        ResourcesManager* res = ResourcesManager::instance();
        // A missing manager yields an empty entry and so ends in the same branch as a missing
        // resource; drone stays null and the next call tries again.
        const DroneRes entry = res ? res->GetDroneRes(1) : DroneRes{};
        if (entry.drone.empty()) {
            engine::Log::Info("droneRes null !!! : {}", 1);
            return;
        }
        // The drone becomes a sibling of the tank, not its child, so it trails by its own movement
        // instead of being carried rigidly.
        engine::Transform* parent = transform()->parent();
        engine::GameObject* go = engine::Instantiate(entry.drone, engine::InstantiateOptions::Under(parent));
        if (!go) return;
        go->transform()->SetLocalPositionAndRotation(engine::Vec3(0), engine::Quat(1, 0, 0, 0));
        go->transform()->SetLocalScale(engine::Vec3(1));
        drone.Reset(go);
        playerDrone.Reset(go->GetComponent<PlayerDrone>());
    }
    if (PlayerDrone* d = playerDrone.Get()) {
        d->owner.Reset(this);
        d->Init(droneTarget.Get(), crew);
    }
}

}  // namespace game
