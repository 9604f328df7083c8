#include "game/stage/StageWall.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/ui/UIPlay.h"

namespace game {

void StageWall::OnCollisionEnter(const engine::Collision& collision) {
    // The tank is the body that touched the wall, whichever of its colliders it was.
    engine::GameObject* other = collision.rigidbody ? collision.rigidbody->gameObject() : collision.gameObject;
    if (other && other->CompareTag("Player")) SendBack(other);
}

void StageWall::SendBack(engine::GameObject* playerObject) {
    // Lift the finger off the joystick and hide it, as if the touch had ended.
    if (UIPlay* play = UIPlay::instance()) play->HoldJoystick();
    playerObject->transform()->SetLocalPositionAndRotation(engine::Vec3(0), engine::Quat(1, 0, 0, 0));
    GameManager::instance()->Delay(1.f, [] {
        if (UIPlay* play = UIPlay::instance()) play->ShowJoystick();
    });
}

}  // namespace game
