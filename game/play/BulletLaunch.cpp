/*
 * Builds a bullet at a muzzle, gives it the shared damage record and sets its velocity, or returns
 * null when muzzle, template or copy is missing.
 */
#include "game/play/BulletLaunch.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/play/Bullet.h"

namespace game {

engine::GameObject* LaunchBullet(const engine::TemplateRef& bullet, engine::Transform* muzzle, std::shared_ptr<DamageInfo> info,
                                 float speed) {
    if (!muzzle) return nullptr;
    auto tpl = bullet.Get();
    if (!tpl) return nullptr;
    engine::GameObject* go = engine::Instantiate(tpl, muzzle->position(), muzzle->rotation());
    if (!go) return nullptr;
    // Until Init stores a record, Bullet ignores every trigger contact.
    if (Bullet* b = go->GetComponent<Bullet>()) b->Init(std::move(info));
    if (auto* rb = go->GetComponent<engine::Rigidbody>()) rb->SetVelocity(speed * muzzle->forward());
    return go;
}

}  // namespace game
