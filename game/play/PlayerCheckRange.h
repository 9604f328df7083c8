#pragma once
// The range trigger around the player's tank: what enters becomes a possible target.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {
class Collider;
}

namespace game {

class Player;

class PlayerCheckRange : public engine::Component {
public:
    static void Reflect(engine::Fields<PlayerCheckRange>&) {}
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    Player* FindPlayer() const;
};

}  // namespace game
