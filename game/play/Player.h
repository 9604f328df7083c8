#pragma once
// The player's tank: builds the model for the saved tank level, wires its parts together,
// computes the live values (HP, damage, fire interval, speed, recovery) from the factory,
// soldiers and timed item abilities, keeps the lists of targets in range and picks one,
// drives the model's clips and the rider's face, and handles death and revival.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/core/ResourcesManager.h"
#include "game/data/DropItemBoxTableData.h"
#include "game/data/GameEnums.h"
#include "game/play/PlayerInfo.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animation;
}

namespace game {

class StageBuild;
class TankTurret;
class TankHealth;
class TankTargetArrow;
class AniEvent;
class TankCharacter;
class CharacterFace;
class UIPlayerInfo;
class PlayerDrone;
class Enemy;
class EnemyVehicle;
class EnemyPrison;
class EnemyBoss;
class Item_Drop;

class Player : public engine::Component {
public:
    // --- editor values ---
    float hpRecovery = 1;
    float hpRecoveryTimeA = 1;
    float hpRecoveryTimeB = 0.3f;
    engine::Ref<engine::GameObject> levelUpEffect;
    engine::Ref<engine::GameObject> buffEffect;

    // --- set-up and live state ---
    std::unique_ptr<PlayerInfo> playerInfo = std::make_unique<PlayerInfo>();
    int tankLevel = 1;
    TankRes tankRes;
    engine::Ref<engine::GameObject> tank;
    engine::Ref<engine::GameObject> prevTank;
    bool isDie = false;
    bool isInit = false;
    bool levelUp = false;
    std::map<TankAbilityType, float> itemAbilityInfos;
    engine::Ref<engine::GameObject> targeting;
    engine::Ref<engine::GameObject> range;
    bool prevRangeOnOff = false;

    engine::Ref<TankTurret> tankTurret;
    engine::Ref<TankHealth> tankHealth;
    engine::Ref<TankTargetArrow> tankTargetArrow;
    engine::Ref<engine::Animation> animation;
    engine::Ref<AniEvent> aniEvent;
    engine::Ref<TankCharacter> tankCharacter;
    engine::Ref<CharacterFace> characterFace;
    engine::Ref<engine::GameObject> playerCheckCol;
    engine::Ref<engine::Animation> animationRange;
    engine::Ref<UIPlayerInfo> uiPlayerInfo;
    engine::Ref<engine::Transform> droneTarget;
    engine::Ref<engine::GameObject> drone;  // the drone model, while a sub-soldier is equipped
    engine::Ref<PlayerDrone> playerDrone;
    // The running set-up; a newer one ends it, since an older set-up finishing after the
    // newer one took the hull's capsule would take a rider's capsule in its place.
    engine::RoutineHandle setUpCo;

    // --- targets in range, in order of entry (dead ones stay listed) ---
    std::vector<engine::Ref<Enemy>> nearEnemyList;
    std::vector<engine::Ref<EnemyVehicle>> nearVehicleList;
    std::vector<engine::Ref<EnemyPrison>> nearPrisonList;
    std::vector<engine::Ref<EnemyBoss>> nearEnemyBossList;
    engine::Ref<Enemy> nearEnemy;
    engine::Ref<EnemyVehicle> nearVehicle;
    engine::Ref<EnemyPrison> nearPrison;
    engine::Ref<EnemyBoss> nearBoss;
    bool isTarget = false;  // a choice was made; no list is re-evaluated while set

    // --- recovery out of combat ---
    float recoveryStartTime = 0;
    float recoveryStartWaitTime = 2;
    float recoveryTime = 0;
    float recoveryWaitTime = 0;
    float upgradeRadarShowTime = 0;

    // --- building zones ---
    bool isEnterRepair = false;
    // The repair station whose zone the tank is in (the zone's parent node).
    engine::Ref<StageBuild> stageBuildRepair;

    // --- pickups ---
    std::vector<engine::Ref<Item_Drop>> dropItems;  // waiting, in the order they were touched
    engine::RoutineHandle checkItemDropCo;  // the collection routine, while it runs
    int oilCount = 0;              // oil assumed by the collection routine

    static void Reflect(engine::Fields<Player>& f);

    // --- properties ---
    int TankLevel() const { return tankLevel; }
    engine::GameObject* Tank() const { return tank.Get(); }
    bool IsDie() const { return isDie; }
    bool IsTarget() const { return isTarget; }
    engine::GameObject* Targeting() const { return targeting.Get(); }
    engine::GameObject* Range() const { return range.Get(); }
    Enemy* NearEnemy() const { return nearEnemy.Get(); }
    EnemyVehicle* NearVehicle() const { return nearVehicle.Get(); }
    EnemyPrison* NearPrison() const { return nearPrison.Get(); }
    EnemyBoss* NearBoss() const { return nearBoss.Get(); }

    // Live values; 0 while there is no player record.
    float MaxHp() const;
    float Damage() const;
    float FireSpeed() const;
    float Speed() const;
    float HpRecovery() const;
    // Oil units the tank can carry: factory cargo plus the soldiers' cargo bonus.
    int CargoCapacity() const;

    // --- set-up ---
    void Init();
    void LevelUp();
    void SetPlayerInfo();
    void SetPlayerInfoUI();

    // --- item abilities ---
    void SetBoxAbility(const DropItemBoxTableData* data);
    void AddItemAbilityInfo(TankAbilityType type, float value);
    void RemoveItemAbilityInfo(TankAbilityType type, float value);
    void ResetAllAbilityInfo();
    void OnOffBuffEffect(bool on);

    // --- zones and pickups ---
    // Queues a drop the pickup sensor touched; one is collected every 0.15 s.
    void AddDropItem(Item_Drop* item);
    void OnRepairZone();
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    // --- model, face, range ---
    void PlayAni(TankAniType type);
    void StopAni(TankAniType type);
    float FrieAniTime() const;
    bool IsPlayFireAni() const;
    std::string ClipName(TankAniType type) const;
    void SetFace(FaceType type);
    void RangeOnOff(bool isOn);

    // --- targets ---
    void AddEnemy(Enemy* e);
    void AddBoss(EnemyBoss* b);
    void AddVehicle(EnemyVehicle* v);
    void AddPrison(EnemyPrison* p);
    void RemoveEnemy(Enemy* e);
    void RemoveBoss(EnemyBoss* b);
    void RemoveVehicle(EnemyVehicle* v);
    void RemovePrison(EnemyPrison* p);
    // One pass of the target choice (every frame while the tank lives).
    void CheckNearTargets();
    bool HasNoNearTarget() const { return !nearEnemy && !nearVehicle && !nearPrison && !nearBoss; }
    void AttackDrone(engine::Transform* target);
    // Creates, sets up again or removes the drone after the equipped crew.
    void LaodDrone();

    // --- death and revival ---
    void OnDie();
    void OnCharacterDie();
    void Revival();
    void OnStageClear();

    void Update() override;
    void LateUpdate() override;

private:
    void EnsureItemAbilityEntries();
    void RefreshHealthFromAbility();
    float Item(TankAbilityType t) const;
    float Soldier(SoldierAbilityType t) const;
    void CheckRecovery(float dt);
    void ReleaseEnemyTargets();
    void PlaceHpBar(UIPlayerInfo& bar);
    engine::Routine SetUpRoutine();
    engine::Routine FaceResetRoutine();
    engine::Routine CheckItemDrop();
    bool TouchesBody(const engine::Collider* other) const;
    void RefreshTargetIndicators();
};

}  // namespace game
