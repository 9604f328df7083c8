#pragma once
// A barrier of a closed area: a player's tank that touches it goes back to the start.
#include "engine/scene/Component.h"

namespace game {

class StageWall : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
    // Sends the player's tank object back to the stage start (also used by tests).
    static void SendBack(engine::GameObject* playerObject);
};

}  // namespace game
