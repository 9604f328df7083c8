#pragma once
// Moves a mobile enemy over the stage's navigation mesh: patrols between its spawn point
// and a random point near it, chases the player while targeted and halts within
// attackRange, where its turret does the shooting.
#include "engine/scene/Component.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Reflect.h"

namespace engine {
class NavAgent;
}

namespace game {

class Enemy;

class EnemyAi : public engine::Component {
public:
    float attackRange = 8;
    engine::Ref<Enemy> enemy;
    engine::Ref<engine::Transform> moveTarget;
    engine::Vec3 moveTargetInitPos{0};
    bool isStop = true;
    bool isMove = false;
    engine::RoutineHandle aiMoveCo;
    engine::RoutineHandle aiMoveCheckDistanceCo;
    bool isTarget = false;

    static void Reflect(engine::Fields<EnemyAi>& f) { f("attackRange", &EnemyAi::attackRange); }

    void Init();
    void SetTargetPlayer(bool isTargeting);
    void OnDie();
    void OnRespawn();
    void Update() override;

    engine::NavAgent* agent() const { return agent_.Get(); }

private:
    void RestartLeg();
    engine::Routine AiMoveStart();
    engine::Routine CheckMoveDistance();
    bool SpeedIsZero() const;
    engine::Ref<engine::NavAgent> agent_;
};

}  // namespace game
