#pragma once
// Marks an enemy template as a stage facility (a cannon tower). It has no behaviour of its
// own: the tower is an ordinary enemy built by an enemy spawn point.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace game {

class EnemyFacility : public engine::Component {
public:
    static void Reflect(engine::Fields<EnemyFacility>&) {}
};

}  // namespace game
