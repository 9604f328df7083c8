#pragma once
// Owns the ten design tables and answers every lookup on them. Filled once at boot by
// LoadGameTable (the first load step, before the save data: that already needs the quests),
// read-only afterwards. Rows are owned here; lookups hand out pointers that stay valid for
// the whole run (null when there is no such row).
//
// Bad table content (a cell that does not convert, a missing column) stops the boot: the
// error is logged and kept in Errors()/LastError(), and the finish callback never runs.
// A missing table file only leaves that table empty.
#include "game/core/SceneSingleton.h"
#include "game/data/BuildData.h"
#include "game/data/DropItemBoxTableData.h"
#include "game/data/EnemyData.h"
#include "game/data/FactoryUpgradeData.h"
#include "game/data/QuestData.h"
#include "game/data/RadarUpgradeData.h"
#include "game/data/ShopTableData.h"
#include "game/data/SoldierBoxTableData.h"
#include "game/data/SoldierTableData.h"
#include "game/data/Table.h"
#include "game/data/TableGameState.h"
#include "game/data/TankLevelData.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class TableDataManager : public Singleton<TableDataManager> {
public:
    // Rows live in deques so that pointers to them survive later rows being added.
    template <class T> using Rows = std::deque<T>;

    TableDataManager() = default;

    // --- loading ---
    void LoadGameTable(std::function<void()> finish);

    std::vector<std::function<void()>> loadList;
    int loadCount = 0;
    std::function<void()> LoadFinish;

    // --- the registry ---
    std::map<int, Rows<EnemyData>> EnemyDatas;                       // by StageNo
    Rows<TankLevelData> tankLevelDatas;
    std::map<FactoryUpgradeType, Rows<FactoryUpgradeData>> FactoryDatas;
    Rows<RadarUpgradeData> RadarDatas;
    std::map<int, std::vector<const QuestData*>> QuestDatas;         // by StageNo; sorted in place
    std::map<int, Rows<BuildData>> BuildDatas;                       // by StageNo
    std::map<int, Rows<SoldierTableData>> SoldierTableDatas;         // by soldier Id
    std::vector<const SoldierTableData*> soldierTableDatas;          // reused by GetEquipSoldiers
    std::map<int, Rows<SoldierBoxTableData>> SoldierBoxTableDatas;   // by BoxId
    Rows<ShopTableData> ShopTableDatas;
    std::map<int, Rows<DropItemBoxTableData>> DropBoxTableDatas;     // by BoxId

    // What the lookups read from the running game (stage, saved progress).
    TableGameState gameState;

    // --- data errors ---
    const std::vector<std::string>& Errors() const { return errors_; }
    bool HasError() const { return !errors_.empty(); }
    std::string LastError() const { return errors_.empty() ? std::string() : errors_.back(); }

    // --- lookups ---
    const EnemyData* GetEnemyData(int stageNo, EnemyType enemyType, int level) const;
    const TankLevelData* GetTankLevelData(int exp) const;
    int GetLevel(int exp) const;
    bool IsTankMaxLevel() const;
    int GetTankLastLevel() const;
    const TankLevelData* GetTankLastLevelData() const;
    const FactoryUpgradeData* GetFactoryUpgradeData(FactoryUpgradeType upgradeType, int level) const;
    bool IsMaxLevel(FactoryUpgradeType upgradeType, int level) const;
    const RadarUpgradeData* GetRadarUpgradeData(int stage, int level) const;
    // The stage's quests sorted by Index (the stored list itself); null without quests.
    std::vector<const QuestData*>* GetCurrentStageQuestDatas(int stageNo);
    const QuestData* GetCurrentQuestData(int stageNo);
    const QuestData* GetQuestData(int stageNo, int id) const;
    const BuildData* GetBuildData(int stageNo, BuildType buildType) const;
    int GetBuildDataCount(int stageNo) const;
    const SoldierTableData* GetSoldierTableData(int id, int level, SoldierGrade grade) const;
    static bool IsEqualSoldierGrade(const SoldierTableData* dataA, const SoldierTableData* dataB);
    // Two owned soldiers (any record with `id`, `level` and `soldierGrade`).
    template <class Owned>
    bool IsEqualSoldierGrade(const Owned* dataA, const Owned* dataB) const {
        if (!dataA || !dataB) return false;
        const SoldierTableData* a = GetSoldierTableData(dataA->id, dataA->level, static_cast<SoldierGrade>(dataA->soldierGrade));
        const SoldierTableData* b = GetSoldierTableData(dataB->id, dataB->level, static_cast<SoldierGrade>(dataB->soldierGrade));
        return a && b && IsEqualSoldierGrade(a, b);
    }
    SoldierType GetSoldierType(int id) const;
    // The rows of the soldiers in open slots. The same list comes back each call, refilled.
    const std::vector<const SoldierTableData*>& GetEquipSoldiers();
    const Rows<SoldierBoxTableData>* GetSoldierBoxTableDatas(int boxId) const;
    std::vector<const ShopTableData*> GetShopTableDatas(ItemType itemType) const;
    const Rows<DropItemBoxTableData>* GetDropBoxDatas(int boxId) const;
    const DropItemBoxTableData* GetDropBoxData(int boxId, int id) const;
    bool IsAdsBox(int boxId) const;

    // Replaces the quest table with these rows (a chain of quests of one's own, for tests).
    void SetQuestDatas(std::vector<QuestData> rows);

    // The ten table files, in load order.
    static const std::vector<std::string>& TableNames();

private:
    // Converts every row of `table` with R::Read and files it with `store`; returns false
    // (and records the error) at the first row that does not convert.
    template <class R, class Store>
    bool Fill(const std::string& file, const std::shared_ptr<const Table>& table, Store store);
    void LoadTable(const std::string& file, std::function<bool(const std::string&, const std::shared_ptr<const Table>&)> fill);
    static void SortQuests(std::vector<const QuestData*>& quests);

    Rows<QuestData> questRows_;  // the quests themselves; QuestDatas orders pointers to them
    std::vector<std::string> errors_;
};

}  // namespace game
