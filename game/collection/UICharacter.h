#pragma once
// The viewer that puts a character's model in a screen. Characters have no models yet, so
// asking for one places nothing.
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class UICharacter : public engine::Component {
public:
    std::vector<engine::Ref<engine::Animator>> controller;

    static void Reflect(engine::Fields<UICharacter>& f) { f("controller", &UICharacter::controller); }

    void CreateCharacter(int, engine::Transform*) {}
};

}  // namespace game
