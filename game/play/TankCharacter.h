#pragma once
// The rider of a tank model: ragdoll parts stay inert while the tank lives; on destruction the
// rider is thrown out as a ragdoll and brought back by the next Init.
#include "engine/scene/Component.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace engine {
class Collider;
class Rigidbody;
class Animator;
}

namespace game {

class TankCharacter : public engine::Component {
public:
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::Rigidbody>> rigs;
    bool isEnemy = false;
    engine::Ref<engine::Transform> trParent;
    engine::Vec3 pos{0};
    engine::Quat rot{1, 0, 0, 0};
    engine::Vec3 scale{1};

    static constexpr int kRagdollLayer = 15;

    static void Reflect(engine::Fields<TankCharacter>&) {}

    void Init();
    void Init_Enemy();
    void Die();

private:
    bool placed_ = false;  // the first placement has been remembered
    bool gathered_ = false;
    void SetUp();
    engine::Routine HideLater();
};

}  // namespace game
