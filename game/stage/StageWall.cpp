#include "game/stage/StageWall.h"

#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/play/GamePlayInput.h"

namespace game {

void StageWall::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (other && other->CompareTag("Player")) SendBack(other);
}

void StageWall::SendBack(engine::GameObject* playerObject) {
    // Lift the finger off the joystick and hide it, as if the touch had ended.
    GamePlayInput::ReleaseAndHideJoystick();
    playerObject->transform()->SetLocalPositionAndRotation(engine::Vec3(0), engine::Quat(1, 0, 0, 0));
    GameManager::instance()->Delay(1.f, [] { GamePlayInput::ShowJoystick(); });
}

}  // namespace game
