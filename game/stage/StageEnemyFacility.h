#pragma once
// An empty marker a stage may carry where a facility stands; it builds nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace game {

class StageEnemyFacility : public engine::Component {
public:
    static void Reflect(engine::Fields<StageEnemyFacility>&) {}
};

}  // namespace game
