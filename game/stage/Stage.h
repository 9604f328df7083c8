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
class EnemyBoss;
class EnemyPrison;
class EnemyVehicle;
class ShaderControl;
class StageBuild;
class Item_SupplyBox;
class Player;
class StageGroup;
struct QuestData;

class Stage : public engine::Component {
public:
    std::vector<engine::Ref<Enemy>> enemyList;
    std::vector<engine::Ref<Item_SupplyBox>> supplyBoxList;  // live boxes; a one-shot box leaves when taken
    std::vector<engine::Ref<EnemyVehicle>> supplyVehicleList;  // every spawned truck
    std::vector<engine::Ref<EnemyPrison>> prisonList;          // every spawned prison
    std::vector<engine::Ref<EnemyBoss>> enemyBossList;         // every spawned boss
    std::vector<engine::Ref<StageGroup>> stageGroups;
    std::vector<engine::Ref<StageBuild>> stageBuilds;           // market, factory, radar
    std::vector<engine::Ref<StageBuild>> stageRepairBuildList;  // repair stations of open groups
    engine::Ref<StageBuild> build_Factory, build_Market, build_Radar;
    engine::Ref<ShaderControl> shaderControl;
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
    void OnRadarUpgradeShader();
    // A building was bought: every building re-reads whether it stands.
    void OnBuild();
    void PlayerDieShowRevivalPopup();
    void PlayerRevival();
    // The last quest's reward was taken: the stage is cleared once.
    void OnClear();

    // Quest progress (game/stage/StageQuest.cpp); the Send* events in game/stage/StageAnalytics.cpp.
    void CheckQuest(int checkGoalLevel, bool isRefresh);
    void TestCompleteQuest();
    // What the camera shows when the current quest is introduced, or null.
    engine::Transform* QuestTarget();
    void SendStartQuestEvent(int stageNo, int questId);
    void SendCompleteQuestEvent(int stageNo, int questId);
    void SendFailQuestEvent(int stageNo, int questId);
    // The tank died: reported only while the stage has a current quest.
    void SendPlayerDieEvent();
    // The stage's first factory upgrade.
    void SendFirstFactoryUpgradeType(FactoryUpgradeType type);
    // The current quest of the play stage, refreshed into questCurrentData; null when all are claimed.
    const QuestData* CurrentQuest();
    // An event source's report: checked only when the current quest is of that kind.
    void ReportQuest(QuestType type, QuestGoalType goal, int checkGoalLevel);
    // The save side's quest start and goal-reached reports become this stage's quest events.
    void ConnectQuestReports();

    Player* GetPlayer() const { return player.Get(); }
    std::vector<engine::Ref<Enemy>>& EnemyList() { return enemyList; }
    std::vector<engine::Ref<Item_SupplyBox>>& SupplyBoxList() { return supplyBoxList; }
    std::vector<engine::Ref<EnemyVehicle>>& SupplyVehicleList() { return supplyVehicleList; }
    std::vector<engine::Ref<EnemyPrison>>& PrisonList() { return prisonList; }
    std::vector<engine::Ref<EnemyBoss>>& EnemyBossList() { return enemyBossList; }
    const std::map<SoldierAbilityType, float>& SoldierAbilityInfo() const { return soldierAbilityInfo; }
    bool IsMarketOpen() const { return _isMarketOpen; }
    StageBuild* Build_Factory() const { return build_Factory.Get(); }
    StageBuild* Build_Market() const { return build_Market.Get(); }
    StageBuild* Build_Radar() const { return build_Radar.Get(); }
    ShaderControl* GetShaderControl() const { return shaderControl.Get(); }
    std::vector<engine::Ref<StageBuild>>& StageRepairBuildList() { return stageRepairBuildList; }
    bool IsFirstUpgrade() const { return isFirstUpgrade; }

    // Negative when `left` is nearer to `target`, 0 when equal or either is missing.
    static int ComparerDistance(const engine::Transform* left, const engine::Transform* right, const engine::Vec3& target);
    // Nearest to the player first, as sort predicates over a registry.
    struct StageRepairComparer {
        engine::Vec3 target;
        bool operator()(const engine::Ref<StageBuild>& l, const engine::Ref<StageBuild>& r) const;
    };
    struct BossComparer {
        engine::Vec3 target;
        bool operator()(const engine::Ref<EnemyBoss>& l, const engine::Ref<EnemyBoss>& r) const;
    };
    struct VehicleComparer {
        engine::Vec3 target;
        bool operator()(const engine::Ref<EnemyVehicle>& l, const engine::Ref<EnemyVehicle>& r) const;
    };
    struct PrisonComparer {
        engine::Vec3 target;
        bool operator()(const engine::Ref<EnemyPrison>& l, const engine::Ref<EnemyPrison>& r) const;
    };
    // Where the comparers measure from: the player's position (the origin without a player).
    engine::Vec3 PlayerPosition() const;

    // The navigation graph found among the stage's children at Init.
    engine::Ref<engine::NavMeshGraph> navGraph;

private:
    engine::Routine FirstUpgradeCheck();
    engine::Routine RevivalPopupRoutine();
    engine::Routine RevivalRoutine();
    engine::Routine ClearRoutine(bool hasNextStage);
};

}  // namespace game
