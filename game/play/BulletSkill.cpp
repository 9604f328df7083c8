#include "game/play/BulletSkill.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/play/Bullet.h"

namespace game {

void BulletSkill::OnEnable() {
    if (engine::GameObject* s = skill.Get()) s->SetActive(false);
}

void BulletSkill::Init(std::shared_ptr<DamageInfo> info, const SkillInfo& timing) {
    damageInfo = std::move(info);
    skillInfo = timing;
    isInit = damageInfo != nullptr;
    StartCoroutine(Activate(skillInfo.delayTime));
    engine::Destroy(gameObject(), skillInfo.destroyTime);
}

engine::Routine BulletSkill::Activate(float delay) {
    co_await engine::WaitSeconds{delay};
    if (engine::GameObject* s = skill.Get()) s->SetActive(true);
    if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(true);
}

// Not consumed by a hit: every entry of a target-side collider while the area is active
// is another damage pass.
void BulletSkill::OnTriggerEnter(engine::Collider* other) {
    if (!isInit || !damageInfo || !IsTargetSide(other, *damageInfo)) return;
    const DamageInfo info = *damageInfo;
    DamageBodiesAround(transform()->position(), m_ExplosionRadius, m_TankMask, info);
}

}  // namespace game
