#pragma once
// The root component of a live stage: wires the player and camera, opens the groups the
// radar level allows, keeps the registries that targeting searches, and sums the
// abilities of the equipped soldiers.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/data/GameEnums.h"

#include <map>
#include <vector>

namespace engine {
class NavMeshGraph;
}

namespace game {

class Enemy;
class Item_SupplyBox;
class Player;
class StageGroup;
struct QuestData;

class Stage : public engine::Component {
public:
    std::vector<engine::Ref<Enemy>> enemyList;
    std::vector<engine::Ref<Item_SupplyBox>> supplyBoxList;  // live boxes; a one-shot box leaves when taken
    std::vector<engine::Ref<StageGroup>> stageGroups;
    engine::Ref<Player> player;
    const QuestData* questCurrentData = nullptr;  // a row of the quest table (rows live for the run)
    std::map<SoldierAbilityType, float> soldierAbilityInfo;
    bool hasSoldierAbilityInfo = false;
    bool _isMarketOpen = false;
    bool isFirstUpgrade = true;

    void Init();
    void StartPlay();
    void CheckSoldierAbilityInfo();
    bool IsCargoFull() const;
    void OnRadarUpgrade();
    void PlayerDieShowRevivalPopup();
    void PlayerRevival();
    // The last quest's reward was taken: the stage is cleared once.
    void OnClear();

    Player* GetPlayer() const { return player.Get(); }
    std::vector<engine::Ref<Enemy>>& EnemyList() { return enemyList; }
    std::vector<engine::Ref<Item_SupplyBox>>& SupplyBoxList() { return supplyBoxList; }
    const std::map<SoldierAbilityType, float>& SoldierAbilityInfo() const { return soldierAbilityInfo; }
    bool IsMarketOpen() const { return _isMarketOpen; }
    bool IsFirstUpgrade() const { return isFirstUpgrade; }

    // Negative when `left` is nearer to `target`, 0 when equal or either is missing.
    static int ComparerDistance(const engine::Transform* left, const engine::Transform* right, const engine::Vec3& target);

    // The navigation graph found among the stage's children at Init.
    engine::Ref<engine::NavMeshGraph> navGraph;

private:
    engine::Routine FirstUpgradeCheck();
    engine::Routine RevivalPopupRoutine();
    engine::Routine RevivalRoutine();
    engine::Routine ClearRoutine(bool hasNextStage);
};

}  // namespace game
