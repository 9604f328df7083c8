#pragma once
// Prisons holding captive soldiers. First cut: what the player's targeting reads.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace game {

class EnemyPrison : public engine::Component {
public:
    bool isTarget = false;
    bool isDie = false;
    static void Reflect(engine::Fields<EnemyPrison>&) {}
    bool IsDie() const { return isDie; }
};

}  // namespace game
