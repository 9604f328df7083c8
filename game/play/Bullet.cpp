#include "game/play/Bullet.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyPrison.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/play/TankHealth.h"

namespace game {

namespace {
// The damageable body a collider stands for: only a collider on the body's own object.
// Sensors and parts hung under a body (the tank's range and pickup spheres) are not the
// body again, so a blast that covers them still hits the tank once.
engine::GameObject* BodyObject(const engine::Collider* c) {
    engine::GameObject* go = c->gameObject();
    return go && go->GetComponent<engine::Rigidbody>() ? go : nullptr;
}

// An enemy, vehicle or prison that is already destroyed takes no more hits and stops no
// bullet: shots fly through the wreck.
bool BelongsToDeadOwner(const engine::Collider* other) {
    for (const engine::Transform* t = other->transform(); t; t = t->parent()) {
        const engine::GameObject* go = t->gameObject();
        if (const Enemy* e = go->GetComponent<Enemy>()) return e->isDie;
        if (const EnemyVehicle* v = go->GetComponent<EnemyVehicle>()) return v->isDie;
        if (const EnemyPrison* p = go->GetComponent<EnemyPrison>()) return p->isDie;
    }
    return false;
}
}  // namespace

bool IsTargetSide(const engine::Collider* other, const DamageInfo& info) {
    if (!other) return false;
    if (other->CompareTag(info.tag)) return false;
    if (!other->CompareTag(info.targetTag)) return false;
    return !BelongsToDeadOwner(other);
}

void DamageBodiesAround(const engine::Vec3& center, float radius, int mask, const DamageInfo& info) {
    // Health records are kept by handle: a hit may end a life and its owner's callbacks may
    // destroy objects before the next collider is looked at.
    std::vector<engine::Ref<TankHealth>> hits;
    for (engine::Collider* c : engine::Physics::OverlapSphere(center, radius, mask)) {
        engine::GameObject* body = BodyObject(c);
        if (!body || body->CompareTag(info.tag)) continue;
        TankHealth* health = body->GetComponent<TankHealth>();
        if (health) hits.emplace_back(health);
    }
    for (auto& h : hits) {
        TankHealth* health = h.Get();
        if (!health || health->BelongsToDeadEnemy()) continue;
        health->TakeDamage(info.damage, info.player);
    }
}

void Bullet::Start() { engine::Destroy(gameObject(), m_MaxLifeTime); }

void Bullet::OnTriggerEnter(engine::Collider* other) {
    if (!isInit || !damageInfo || !IsTargetSide(other, *damageInfo)) return;
    // The turret's record is shared: read it once, as the hit happens.
    const DamageInfo info = *damageInfo;
    DamageBodiesAround(transform()->position(), m_ExplosionRadius, m_TankMask, info);

    if (engine::ParticleSystem* fx = m_ExplosionParticles.Get()) {
        engine::GameObject* fxObj = fx->gameObject();
        fxObj->transform()->SetParent(nullptr, true);
        fxObj->SetActive(true);
        fx->Play();
        if (auto* sound = fxObj->GetComponent<engine::AudioSource>()) sound->Play();
        engine::Destroy(fxObj, fx->duration);
    }
    isInit = false;  // one explosion per bullet, even when two colliders are entered at once
    engine::Destroy(gameObject());
}

}  // namespace game
