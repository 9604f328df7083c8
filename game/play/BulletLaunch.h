#pragma once
// One shell leaving a muzzle: built at the muzzle, handed the shooter's damage record and
// sent along the muzzle's forward direction. Tank turrets and boss guns fire the same way.
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/play/DamageInfo.h"

#include <memory>

namespace engine {
class GameObject;
}

namespace game {

engine::GameObject* LaunchBullet(const engine::TemplateRef& bullet, engine::Transform* muzzle, std::shared_ptr<DamageInfo> info,
                                 float speed);

}  // namespace game
