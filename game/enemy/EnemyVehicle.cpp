// SKELETON: the vehicle work replaces this file.
#include "game/enemy/EnemyVehicle.h"

#include "game/play/CharacterFace.h"
#include "game/play/TankCharacter.h"

namespace game {
void EnemyVehicle::Reflect(engine::Fields<EnemyVehicle>& f) {
    f("vehicle", &EnemyVehicle::vehicle)("endOfPathInstruction", &EnemyVehicle::endOfPathInstruction)(
        "tankCharacter", &EnemyVehicle::tankCharacter)("characterFace", &EnemyVehicle::characterFace);
}
void EnemyVehicle::InitVehicle(const VehicleInfo& info, StageVehicle*, int64_t) { vehicleInfo = info; }
void EnemyVehicle::OnDie() { isDie = true; }
void EnemyVehicle::SetFace(FaceType) {}
void EnemyVehicle::OnPathChanged() {}
void EnemyVehicle::LateUpdate() {}
void EnemyVehicle::OnDestroy() {}
}  // namespace game
