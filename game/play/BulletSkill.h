#pragma once
// A boss skill area: becomes active after a delay and hurts whatever of the target side
// enters it until it disappears.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/play/DamageInfo.h"
#include "game/play/SkillInfo.h"

#include <memory>

namespace engine {
class Collider;
}

namespace game {

class BulletSkill : public engine::Component {
public:
    engine::Ref<engine::GameObject> skill;
    int m_TankMask = ~0;  // layers searched for bodies to damage
    float m_ExplosionRadius = 5;
    bool isInit = false;
    std::shared_ptr<DamageInfo> damageInfo;
    SkillInfo skillInfo;

    static void Reflect(engine::Fields<BulletSkill>& f) {
        f("skill", &BulletSkill::skill)("m_TankMask", &BulletSkill::m_TankMask)(
            "m_ExplosionRadius", &BulletSkill::m_ExplosionRadius);
    }

    void Init(std::shared_ptr<DamageInfo> info, const SkillInfo& skillInfo);
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine Activate(float delay);
};

}  // namespace game
