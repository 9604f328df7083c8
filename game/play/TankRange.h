#pragma once
// Marks the range indicator below the player's tank (the child the player looks for).
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace game {

class TankRange : public engine::Component {
public:
    static void Reflect(engine::Fields<TankRange>&) {}
};

}  // namespace game
