#pragma once
// Boss monsters. First cut: what the player's targeting reads.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace game {

class EnemyBoss : public engine::Component {
public:
    bool isTarget = false;
    bool isDie = false;
    bool isBossAppear = true;  // false while the boss waits for its first appearance
    static void Reflect(engine::Fields<EnemyBoss>&) {}
    bool IsDie() const { return isDie; }
    bool IsBossAppear() const { return isBossAppear; }
    void SetTargetPlayer(bool isTargeting) { isTarget = isTargeting; }
};

}  // namespace game
