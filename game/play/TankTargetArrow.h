#pragma once
// Arrow over the player's tank that points at the market while the cargo is full.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class TankTargetArrow : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> meshRenderer;
    bool isShow = false;
    static void Reflect(engine::Fields<TankTargetArrow>&) {}

    void OnEnable() override;
    void ShowArrow(bool show);
    // While shown, turns at once to face the stage's market on the ground plane.
    void LateUpdate() override;
};

}  // namespace game
