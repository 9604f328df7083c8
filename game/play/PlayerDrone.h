#pragma once
// The drone of an equipped sub-soldier: it trails its follow point on the player's tank,
// turns to whatever the tank's turret is shooting at and fires its own bullets at it. It
// never picks a target itself; the player hands it the turret's one each frame.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "engine/time/Routine.h"
#include "game/play/DamageInfo.h"

#include <memory>
#include <vector>

namespace engine {
class Animation;
}

namespace game {

struct SoldierTableData;
class AniEvent;
class Player;

class PlayerDrone : public engine::Component {
public:
    engine::TemplateRef bullet;
    float fireSpeed = 1.f;     // seconds between shots
    float lerpMoveTime = 0.1f; // share of the way to the follow point covered per physics step
    std::vector<engine::Ref<engine::Transform>> tr_FireList, tr_FireListB;
    float currentFireForce = 30.f;

    engine::Ref<engine::Transform> target;        // follow point on the tank
    engine::Ref<engine::Transform> attackTarget;  // the turret's target
    bool isAttack = false;
    bool isFirstFirePossible = true;  // the first shot needs no wait
    bool possibleFire = true;
    bool checkTime = false;           // a fire wait runs
    const SoldierTableData* soldierTableData = nullptr;
    std::shared_ptr<DamageInfo> damageInfo = std::make_shared<DamageInfo>();  // shared with its bullets
    engine::Ref<engine::Animation> animation;
    engine::Ref<AniEvent> aniEvent;
    engine::Ref<Player> owner;  // the tank it flies with (the stage's player when unset)

    static void Reflect(engine::Fields<PlayerDrone>& f);

    void Init(engine::Transform* followPoint, const SoldierTableData* soldier);
    void Attack(engine::Transform* newTarget);
    void CreateBullet(int index);
    void FixedUpdate() override;

    // The damage of a drone crewed by `soldier`: its Attack abilities added up.
    static float DamageOf(const SoldierTableData& soldier);
    // The drone's crew: the last sub-soldier in the slots, or null when none is equipped.
    static const SoldierTableData* Crew();

private:
    bool PlayerAlive() const;
    void Fire();
    void Launch(engine::Transform* muzzle);
    engine::Routine FireWait(float wait);
};

}  // namespace game
