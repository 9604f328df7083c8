// SKELETON: the Vehicle work replaces this file.
#include "game/stage/StageVehicle.h"

namespace game {
void StageVehicle::Awake() {}
void StageVehicle::Init() {}
}  // namespace game
namespace game { void StageVehicle::SpawnSupplyVehicle(int64_t) {} void StageVehicle::SetAbilityInfo() {} }
