#pragma once
// A shot: on touching a collider of the target side it explodes and deals the firing turret's
// full damage to every damageable body within its explosion radius.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/play/DamageInfo.h"

#include <memory>

#include "engine/anim/ParticleSystem.h"
#include "engine/physics/Collider.h"

namespace game {

class Bullet : public engine::Component {
public:
    int m_TankMask = ~0;  // layers searched for bodies to damage
    engine::Ref<engine::ParticleSystem> m_ExplosionParticles;
    float m_MaxLifeTime = 2;
    float m_ExplosionRadius = 5;
    bool isInit = false;
    std::shared_ptr<DamageInfo> damageInfo;

    static void Reflect(engine::Fields<Bullet>& f) {
        f("m_TankMask", &Bullet::m_TankMask)("m_ExplosionParticles", &Bullet::m_ExplosionParticles)(
            "m_MaxLifeTime", &Bullet::m_MaxLifeTime)("m_ExplosionRadius", &Bullet::m_ExplosionRadius);
    }

    void Init(std::shared_ptr<DamageInfo> info) {
        damageInfo = std::move(info);
        isInit = damageInfo != nullptr;
    }
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

// Deals `info` to every body found within `radius` of `center` on `mask`, as bullets and
// skill areas do: one hit per collider found, none for the shooter's side or dead enemies.
void DamageBodiesAround(const engine::Vec3& center, float radius, int mask, const DamageInfo& info);
// The contact rule shared by bullets and skill areas.
bool IsTargetSide(const engine::Collider* other, const DamageInfo& info);

}  // namespace game
