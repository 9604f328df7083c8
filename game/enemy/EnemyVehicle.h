#pragma once
// Supply vehicles that drive set routes. First cut: what the player's targeting reads.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace game {

class EnemyVehicle : public engine::Component {
public:
    bool isTarget = false;
    bool isDie = false;
    static void Reflect(engine::Fields<EnemyVehicle>&) {}
    bool IsDie() const { return isDie; }
};

}  // namespace game
