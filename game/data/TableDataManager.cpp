/*
 * Loads the ten game tables into typed rows and answers lookups on them. LoadGameTable clears the
 * old data and queues one loader per table; LoadTable asks the CSVReader for the file, Fill turns
 * its rows into records, and the last table to succeed calls LoadFinish. The lookups scan small
 * lists in file order and mostly return pointers into the stored rows, which hold only until the
 * next load. The stage, tank experience, collected quests and soldier slots come from gameState,
 * so several answers change with play.
 */
#include "game/data/TableDataManager.h"

#include "engine/scene/Log.h"
#include "game/data/CSVReader.h"

#include <algorithm>

namespace game {

namespace {

// Looks up without inserting, which operator[] would do, and so works on the const maps too. The
// result points into the map; null means there is no such key.
template <class Map, class Key>
auto* FindList(Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

const std::vector<std::string>& TableDataManager::TableNames() {
    // LoadGameTable picks these by index, so the order must match its add calls: entry 3 is the
    // quest table because add(3, ...) stores QuestData. Moving a name would read a file with the
    // wrong record type.
    static const std::vector<std::string> names = {
        "Table/Table_TankEnemy", "Table/Table_Upgrade_Factory", "Table/Table_Upgrade_Radar", "Table/Table_Quest",
        "Table/Table_Build",     "Table/Table_Soldier",         "Table/Table_ShopSoldierBox", "Table/Table_Shop",
        "Table/Table_Tank_Level", "Table/Table_DropItemBox"};
    return names;
}

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

template <class R, class Store>
bool TableDataManager::Fill(const std::string& file, const std::shared_ptr<const Table>& table, Store store) {
    if (!table) return true;  // no file: the table stays empty
    for (const TableRow& row : table->rows) {
        // A new record for each row, so no value carries over from the row before.
        R record;
        TableRowReader reader(file + ".csv", row);
        R::Read(reader, record);
        if (!reader.ok()) {
            // The first bad row ends the table. Rows stored before it stay, so after a failure a
            // table can be partly filled.
            errors_.push_back(reader.error());
            engine::Log::Error("table data error: {}", reader.error());
            return false;
        }
        store(std::move(record));
    }
    return true;
}

void TableDataManager::LoadTable(const std::string& file,
                                 std::function<bool(const std::string&, const std::shared_ptr<const Table>&)> fill) {
    CSVReader* reader = CSVReader::instance();
    if (!reader) {
        // This path does not lower loadCount either, so LoadFinish is not called for a load that
        // has no reader.
        errors_.push_back("no table reader: " + file);
        return;
    }
    // The callback keeps its own copies of the file name and the fill function, because it may run
    // after this call has returned. It also holds this, so the manager must outlive a pending
    // read.
    reader->ReadNew(file, [this, file, fill = std::move(fill)](std::shared_ptr<const Table> table) {
        // A table with a data error leaves the count up, so the boot never finishes loading.
        if (!fill(file, table)) return;
        // Each good table takes one off the count; with ten tables only the tenth success reaches
        // 0 and reports the end.
        if (--loadCount == 0 && LoadFinish) LoadFinish();
    });
}

void TableDataManager::LoadGameTable(std::function<void()> finish) {
    // A load replaces the tables: the rows, the loaders and the errors of an earlier load
    // (one that failed, say) must not carry into this one.
    errors_.clear();
    loadList.clear();
    EnemyDatas.clear();
    tankLevelDatas.clear();
    FactoryDatas.clear();
    RadarDatas.clear();
    // QuestDatas holds pointers into questRows_, so the two are always cleared together. Quest
    // pointers that callers kept from an earlier load are invalid from here on.
    QuestDatas.clear();
    questRows_.clear();
    BuildDatas.clear();
    SoldierTableDatas.clear();
    // Holds pointers into the SoldierTableDatas rows cleared just above, so it must not survive
    // them.
    soldierTableDatas.clear();
    SoldierBoxTableDatas.clear();
    ShopTableDatas.clear();
    DropBoxTableDatas.clear();
    LoadFinish = std::move(finish);
    const std::vector<std::string>& names = TableNames();
    // Only queues the loader. The file name and the fill function are copied into it, so it does
    // not depend on this function's locals.
    auto add = [&](size_t i, auto fill) { loadList.push_back([this, file = names[i], fill] { LoadTable(file, fill); }); };

    add(0, [this](const std::string& f, const std::shared_ptr<const Table>& t) {
        return Fill<EnemyData>(f, t, [this](EnemyData&& d) { EnemyDatas[d.StageNo].push_back(std::move(d)); });
    });
    add(1, [this](const std::string& f, const std::shared_ptr<const Table>& t) {
        // Keyed by upgrade type alone, so one list mixes the rows of all stages. Lookups have to
        // filter on StageNo themselves.
        return Fill<FactoryUpgradeData>(f, t, [this](FactoryUpgradeData&& d) {
            FactoryDatas[d.FactoryUpgradeType].push_back(std::move(d));
        });
    });
    add(2, [this](const std::string& f, const std::shared_ptr<const Table>& t) {
        return Fill<RadarUpgradeData>(f, t, [this](RadarUpgradeData&& d) { RadarDatas.push_back(std::move(d)); });
    });
    add(3, [this](const std::string& f, const std::shared_ptr<const Table>& t) {
        return Fill<QuestData>(f, t, [this](QuestData&& d) {
            // The row is stored first and its stage read from the stored copy, since d has been
            // moved from. The lists keep addresses of these rows, so questRows_ must be a
            // container that does not move its elements when it grows.
            questRows_.push_back(std::move(d));
            QuestDatas[questRows_.back().StageNo].push_back(&questRows_.back());
        });
    });
    add(4, [this](const std::string& f, const std::shared_ptr<const Table>& t) {
        return Fill<BuildData>(f, t, [this](BuildData&& d) { BuildDatas[d.StageNo].push_back(std::move(d)); });
    });
    add(5, [this](const std::string& f, const std::shared_ptr<const Table>& t) {
        return Fill<SoldierTableData>(f, t, [this](SoldierTableData&& d) { SoldierTableDatas[d.Id].push_back(std::move(d)); });
    });
    add(6, [this](const std::string& f, const std::shared_ptr<const Table>& t) {
        // Grouped by box, so that the rows whose Rate weights count against each other stand in
        // one list.
        return Fill<SoldierBoxTableData>(f, t, [this](SoldierBoxTableData&& d) {
            SoldierBoxTableDatas[d.BoxId].push_back(std::move(d));
        });
    });
    add(7, [this](const std::string& f, const std::shared_ptr<const Table>& t) {
        return Fill<ShopTableData>(f, t, [this](ShopTableData&& d) { ShopTableDatas.push_back(std::move(d)); });
    });
    add(8, [this](const std::string& f, const std::shared_ptr<const Table>& t) {
        return Fill<TankLevelData>(f, t, [this](TankLevelData&& d) { tankLevelDatas.push_back(std::move(d)); });
    });
    add(9, [this](const std::string& f, const std::shared_ptr<const Table>& t) {
        return Fill<DropItemBoxTableData>(f, t, [this](DropItemBoxTableData&& d) {
            DropBoxTableDatas[d.BoxId].push_back(std::move(d));
        });
    });

    // Counted before the first loader runs: on desktop every result arrives inside its loader.
    loadCount = static_cast<int>(loadList.size());
    // Runs the loaders in table order.
    for (size_t i = 0; i < loadList.size(); ++i) loadList[i]();
}

// ---------------------------------------------------------------------------
// Enemies, tank levels, factory and radar
// ---------------------------------------------------------------------------

const EnemyData* TableDataManager::GetEnemyData(int stageNo, EnemyType enemyType, int level) const {
    // Stage, kind and level must all match; there is no fallback to a nearby level, so callers
    // must expect null.
    auto* list = FindList(EnemyDatas, stageNo);
    if (!list) return nullptr;
    for (const EnemyData& d : *list)
        if (d.Level == level && d.EnemyType == enemyType) return &d;
    return nullptr;
}

// Finds the current stage's row whose range holds exp, both ends included. With ranges 0 to 99 and
// 100 to 199, 99 gives the first row and 100 the second. Where ranges overlap, the earlier row in
// the file wins.
const TankLevelData* TableDataManager::GetTankLevelData(int exp) const {
    const int stage = gameState.CurrentStageNo();
    for (const TankLevelData& d : tankLevelDatas)
        if (d.StageNo == stage && d.MinExp <= exp && exp <= d.MaxExp) return &d;
    return nullptr;
}

int TableDataManager::GetLevel(int exp) const {
    const TankLevelData* d = GetTankLevelData(exp);
    // Level 1 stands in when no range of the stage holds exp.
    return d ? d->Level : 1;
}

bool TableDataManager::IsTankMaxLevel() const {
    const int stage = gameState.CurrentStageNo();
    // Starts at 1 to agree with GetLevel's default, so a stage without rows counts as being at its
    // top level.
    int maxLevel = 1;
    for (const TankLevelData& d : tankLevelDatas)
        if (d.StageNo == stage) maxLevel = std::max(maxLevel, d.Level);
    return GetLevel(gameState.TankExp()) == maxLevel;
}

// Gives the level of the last range that exp has fully passed. With level 1 up to 99, level 2 up
// to 199 and level 3 up to 299, an exp of 250 gives 2; an exp of 50 has passed none and gives 1.
// The last match in file order is kept, not the greatest, so the table must list a stage's levels
// in rising order.
int TableDataManager::GetTankLastLevel() const {
    const int stage = gameState.CurrentStageNo();
    const int exp = gameState.TankExp();
    int level = 1;
    for (const TankLevelData& d : tankLevelDatas)
        if (d.StageNo == stage && d.MaxExp < exp) level = d.Level;
    return level;
}

// The row for GetTankLastLevel's answer; null if the stage has no row of that level, as when it
// has no rows at all.
const TankLevelData* TableDataManager::GetTankLastLevelData() const {
    const int stage = gameState.CurrentStageNo();
    const int level = GetTankLastLevel();
    for (const TankLevelData& d : tankLevelDatas)
        if (d.StageNo == stage && d.Level == level) return &d;
    return nullptr;
}

// An exact level wins. Otherwise the stage's highest row is returned: with rows for levels 1 to 3,
// asking for 5 gives level 3. Null comes back only when the upgrade type has no rows in any stage.
const FactoryUpgradeData* TableDataManager::GetFactoryUpgradeData(FactoryUpgradeType upgradeType, int level) const {
    auto* list = FindList(FactoryDatas, upgradeType);
    if (!list || list->empty()) return nullptr;
    const int stage = gameState.CurrentStageNo();
    const FactoryUpgradeData* highest = nullptr;
    for (const FactoryUpgradeData& d : *list) {
        if (d.StageNo != stage) continue;
        if (d.Level == level) return &d;
        if (!highest || d.Level > highest->Level) highest = &d;
    }
    // Past the last level the last level stands; a stage without rows falls back to the first.
    return highest ? highest : &list->front();
}

// Compares for equality with the stage's highest level, so a level above it is not reported as the
// maximum. Without rows the maximum is 0, and only level 0 counts as full.
bool TableDataManager::IsMaxLevel(FactoryUpgradeType upgradeType, int level) const {
    auto* list = FindList(FactoryDatas, upgradeType);
    if (!list || list->empty()) return level == 0;
    const int stage = gameState.CurrentStageNo();
    int maxLevel = 0;
    for (const FactoryUpgradeData& d : *list)
        if (d.StageNo == stage) maxLevel = std::max(maxLevel, d.Level);
    return level == maxLevel;
}

// Takes the stage as an argument instead of reading the current one, and unlike the factory lookup
// returns null for a level without a row.
const RadarUpgradeData* TableDataManager::GetRadarUpgradeData(int stage, int level) const {
    for (const RadarUpgradeData& d : RadarDatas)
        if (d.StageNo == stage && d.Level == level) return &d;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Quests and buildings
// ---------------------------------------------------------------------------

void TableDataManager::SortQuests(std::vector<const QuestData*>& quests) {
    // Index alone decides; a stable sort keeps equal indices in file order.
    std::stable_sort(quests.begin(), quests.end(), [](const QuestData* a, const QuestData* b) { return a->Index < b->Index; });
}

// Sorts the stored list in place and hands out that same list, not a copy, which is why the method
// is not const. Only the pointers change places; the rows in questRows_ stay in file order.
std::vector<const QuestData*>* TableDataManager::GetCurrentStageQuestDatas(int stageNo) {
    auto* list = FindList(QuestDatas, stageNo);
    if (!list || list->empty()) return nullptr;
    SortQuests(*list);
    return list;
}

// The current quest is the first in Index order whose reward has not been collected. If the
// rewards of the first and third quests are collected, the second is returned; null means that the
// whole chain is done or the stage has no quests.
const QuestData* TableDataManager::GetCurrentQuestData(int stageNo) {
    std::vector<const QuestData*>* list = GetCurrentStageQuestDatas(stageNo);
    if (!list) return nullptr;
    for (const QuestData* q : *list)
        if (!gameState.IsGetRewardQuest(stageNo, q->Id)) return q;
    return nullptr;
}

// Replaces the quest rows without reading a file and builds the same two structures as the quest
// loader. Quest pointers obtained earlier become invalid.
void TableDataManager::SetQuestDatas(std::vector<QuestData> rows) {
    questRows_.clear();
    QuestDatas.clear();
    for (QuestData& d : rows) {
        questRows_.push_back(std::move(d));
        QuestDatas[questRows_.back().StageNo].push_back(&questRows_.back());
    }
}

const QuestData* TableDataManager::GetQuestData(int stageNo, int id) const {
    // File order, whatever sorting the stage's list has had since.
    for (const QuestData& q : questRows_)
        if (q.StageNo == stageNo && q.Id == id) return &q;
    return nullptr;
}

// Returns the first row of that building type, so a second row of the same type in a stage would
// never be found here.
const BuildData* TableDataManager::GetBuildData(int stageNo, BuildType buildType) const {
    auto* list = FindList(BuildDatas, stageNo);
    if (!list) return nullptr;
    for (const BuildData& d : *list)
        if (d.BuildType == buildType) return &d;
    return nullptr;
}

// Counts table rows, not distinct building types.
int TableDataManager::GetBuildDataCount(int stageNo) const {
    auto* list = FindList(BuildDatas, stageNo);
    return list ? static_cast<int>(list->size()) : 0;
}

// ---------------------------------------------------------------------------
// Soldiers
// ---------------------------------------------------------------------------

const SoldierTableData* TableDataManager::GetSoldierTableData(int id, int level, SoldierGrade grade) const {
    // The list holds every level and grade of this id, and both must match exactly.
    auto* list = FindList(SoldierTableDatas, id);
    if (!list) return nullptr;
    for (const SoldierTableData& d : *list)
        if (d.Level == level && d.SoldierGrade == grade) return &d;
    return nullptr;
}

// Despite its name it compares the soldier type as well as the grade; the ids may differ. A null
// on either side gives false, even if both are null.
bool TableDataManager::IsEqualSoldierGrade(const SoldierTableData* dataA, const SoldierTableData* dataB) {
    return dataA && dataB && dataA->SoldierType == dataB->SoldierType && dataA->SoldierGrade == dataB->SoldierGrade;
}

// Reads the type from the id's first row, relying on all rows of an id having the same type.
SoldierType TableDataManager::GetSoldierType(int id) const {
    auto* list = FindList(SoldierTableDatas, id);
    return list && !list->empty() ? list->front().SoldierType : SoldierType::None;
}

// Rebuilds the shared list on each call and returns a reference to it, so a result kept by the
// caller changes with the next call. Soldiers appear in slot order.
const std::vector<const SoldierTableData*>& TableDataManager::GetEquipSoldiers() {
    soldierTableDatas.clear();
    if (!gameState.soldierSlots) return soldierTableDatas;
    for (const TableGameState::Slot& slot : gameState.soldierSlots()) {
        // An equipId of 0 marks an open slot with no soldier in it.
        if (!slot.open || slot.equipId == 0) continue;
        std::optional<TableGameState::OwnedSoldier> owned =
            gameState.findSoldier ? gameState.findSoldier(slot.equipId) : std::nullopt;
        // A slot whose soldier cannot be found is left out, as is one without a table row below,
        // so the list can be shorter than the number of filled slots.
        if (!owned) continue;
        if (const SoldierTableData* d = GetSoldierTableData(owned->id, owned->level, owned->grade))
            soldierTableDatas.push_back(d);
    }
    return soldierTableDatas;
}

// Null, not an empty list, for an unknown box.
const TableDataManager::Rows<SoldierBoxTableData>* TableDataManager::GetSoldierBoxTableDatas(int boxId) const {
    return FindList(SoldierBoxTableDatas, boxId);
}

// ---------------------------------------------------------------------------
// Shop and drop boxes
// ---------------------------------------------------------------------------

std::vector<const ShopTableData*> TableDataManager::GetShopTableDatas(ItemType itemType) const {
    // A new list for each call, in file order and possibly empty, but its pointers still refer to
    // the stored rows and end with the next load.
    std::vector<const ShopTableData*> out;
    for (const ShopTableData& d : ShopTableDatas)
        if (d.ItemType == itemType && d.Sell) out.push_back(&d);
    return out;
}

const TableDataManager::Rows<DropItemBoxTableData>* TableDataManager::GetDropBoxDatas(int boxId) const {
    return FindList(DropBoxTableDatas, boxId);
}

// An id is looked up within its box only, so different boxes may use the same id.
const DropItemBoxTableData* TableDataManager::GetDropBoxData(int boxId, int id) const {
    auto* list = FindList(DropBoxTableDatas, boxId);
    if (!list) return nullptr;
    for (const DropItemBoxTableData& d : *list)
        if (d.Id == id) return &d;
    return nullptr;
}

// A single row of type Ads makes the whole box an ads box; an unknown box is not one.
bool TableDataManager::IsAdsBox(int boxId) const {
    auto* list = FindList(DropBoxTableDatas, boxId);
    if (!list) return false;
    return std::any_of(list->begin(), list->end(), [](const DropItemBoxTableData& d) { return d.BoxType == BoxType::Ads; });
}

}  // namespace game
