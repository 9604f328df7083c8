#pragma once
// Editor-only marker on the game camera; the controller removes it when it starts.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace game {

class CameraSetting : public engine::Component {
public:
    static void Reflect(engine::Fields<CameraSetting>&) {}
};

}  // namespace game
