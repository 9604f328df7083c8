/*
 * Keeps the player's progress in memory as one plain record per topic and mirrors changes to the
 * key-value store: a mutator edits its record, then a save method writes that whole record again.
 * The main record passes through GameDataCipher, the others are JSON text. Loading starts with the
 * main record, because its play stage is part of the key of each stage-bound record. Text that
 * cannot be read in full is copied to a backup key before it is replaced. Reading an absent record
 * leaves memory as it was, so a stage switch must clear whatever should not carry over. The table
 * lookups see this state through callbacks connected in Init and cut in OnDestroy.
 */
#include "game/save/UserDataManager.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Log.h"
#include "game/data/TableDataManager.h"
#include "game/core/PlayerNotice.h"
#include "game/play/Player.h"
#include "game/save/GameDataCipher.h"
#include "game/save/SaveJson.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/crew/UIPopup_SoldierUpgradeResult.h"
#include "game/crew/UIPopup_SoliderInfo.h"
#include "game/crew/UIPopup_Tank.h"
#include "game/ui/UIGlobal.h"
#include "game/progression/UIPopup_Factory.h"
#include "game/ui/UIPopup_Market.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

namespace game {
namespace {
// Positions are kept to 3 decimals when first stored, so the saved text stays short.
float Round3(float v) { return static_cast<float>(std::round(static_cast<double>(v) * 1000.0) / 1000.0); }

// The pointer leads into the vector itself, so it holds until the list next grows, shrinks or is
// loaded again. The trailing return type makes it a pointer to const for a const list. Null when
// no entry has the id.
template <class List>
auto FindById(List& list, int dataId) -> decltype(&list.front()) {
    for (auto& e : list)
        if (e.dataId == dataId) return &e;
    return nullptr;
}

// At most one entry goes, the first with the id; an unknown id leaves the list as it is. The
// caller writes the record afterwards.
template <class List>
void RemoveFirstById(List& list, int dataId) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.dataId == dataId; });
    if (it != list.end()) list.erase(it);
}

// `start` is both the answer for an empty list and the floor for the rest: with start 100, an
// empty list gives 100 and ids 101 and 104 give 104. New ids are one more than the result.
template <class List>
int HighestId(const List& list, int start) {
    int last = start;
    for (const auto& e : list) last = std::max(last, e.dataId);
    return last;
}

// Add-or-update of the records that come back on the wall clock (vehicles, prisons, bosses).
template <class List>
void SetReturnTime(List& list, int dataId, int64_t time) {
    // A known id gets the new time in place, so repeated calls do not pile up entries for one
    // object.
    if (auto* e = FindById(list, dataId)) {
        e->time = time;
        return;
    }
    // The element type comes from the list, so one function serves every record type that has
    // `dataId` and `time`.
    typename List::value_type added;
    added.dataId = dataId;
    added.time = time;
    list.push_back(added);
}

// The order in which a new slot record is filled. GetSoliderSlotData walks the slots in list
// order, so in such a record Slot_1 is offered before Slot_2.
constexpr SoldierSlotType kSlotOrder[] = {SoldierSlotType::Slot_1, SoldierSlotType::Slot_2,
                                          SoldierSlotType::Slot_Drone_1};
}  // namespace

// Every read and write in this class goes through this one store, backups included.
engine::PreferenceStore& UserDataManager::Store() { return engine::PreferenceStore::Default(); }

// The callbacks are connected only if the base class left this object as the registered instance;
// a second manager must not take over the table's view of the progress.
void UserDataManager::Init() {
    SceneSingleton<UserDataManager>::Init();
    if (m_Instance.Get() == this) ConnectTableState();
}

// Clears the callbacks only when the registered manager goes; destroying a duplicate must leave
// the live one connected.
void UserDataManager::OnDestroy() {
    if (m_Instance.Get() == this) {
        TableGameState& s = TableDataManager::instance()->gameState;
        s.tankExp = nullptr;
        s.isGetRewardQuest = nullptr;
        s.soldierSlots = nullptr;
        s.findSoldier = nullptr;
    }
    SceneSingleton<UserDataManager>::OnDestroy();
}

// The table lookups read the saved progress through these; they always ask whichever
// manager is registered at the time, so nothing dangles when the manager goes away.
void UserDataManager::ConnectTableState() {
    // Each callback tests IsInstance before it touches the manager, so a lookup made without one
    // gets a neutral answer: 0 experience, no reward taken, no slots, no soldier.
    TableGameState& s = TableDataManager::instance()->gameState;
    s.tankExp = [] { return IsInstance() ? instance()->tankData.exp : 0; };
    s.isGetRewardQuest = [](int stageNo, int id) { return IsInstance() && instance()->IsGetRewardQuest(stageNo, id); };
    // Hands out copies of the open flag and the soldier's id, so the table code holds no reference
    // into the slot record.
    s.soldierSlots = [] {
        std::vector<TableGameState::Slot> out;
        if (!IsInstance()) return out;
        for (const SoldierSlotData& slot : instance()->soldierSlotData.SoldierSlotDatas)
            out.push_back({slot.open, slot.equipId});
        return out;
    };
    // Takes a `dataId`, the number of the owned soldier, and answers with `id`, the soldier's
    // number in the table, plus level and grade. An id that is not owned gives nullopt.
    s.findSoldier = [](int dataId) -> std::optional<TableGameState::OwnedSoldier> {
        if (!IsInstance()) return std::nullopt;
        const SoldierData* d = instance()->GetSoldierData(dataId);
        if (!d) return std::nullopt;
        return TableGameState::OwnedSoldier{d->id, d->level, static_cast<SoldierGrade>(d->soldierGrade)};
    };
}

// ---------------------------------------------------------------------------
// Keys, reading and writing
// ---------------------------------------------------------------------------
std::string UserDataManager::StageKey(std::string_view prefix) const {
    // In stage 3, "TankData" becomes "TankData_3". The stage is read at each call, so a change of
    // playStage redirects all later reads and writes of stage-bound records at once.
    return std::string(prefix) + "_" + std::to_string(userData.playStage);
}

// The first copy of "SoldierData" goes under "SoldierData.bad", the second under
// "SoldierData.bad.2", then ".bad.3" and so on.
std::string UserDataManager::BackupKey(std::string_view key, int n) {
    std::string k = std::string(key) + ".bad";
    if (n > 1) k += "." + std::to_string(n);
    return k;
}

// Stores the text as found under the first free backup key and returns that key. If "X.bad"
// already holds a different text, "X.bad.2" is tried next, so an earlier copy is not overwritten.
// Call it before the record is written again.
std::string UserDataManager::KeepBadRecord(const std::string& key, const std::string& text, const std::string& why,
                                           bool mended) {
    engine::PreferenceStore& store = Store();
    std::string backup;
    for (int n = 1;; ++n) {
        backup = BackupKey(key, n);
        auto existing = store.Find(backup);
        // A free number ends the search. Since numbers are tried from 1 upward without gaps, a
        // copy made earlier is met before the first free key.
        if (!existing) {
            store.SetString(backup, text);
            break;
        }
        if (*existing == text) break;  // the same damage, seen on an earlier start
    }
    // `mended` changes the log message alone; the copy has been made by now in both cases.
    if (mended) {
        engine::Log::Error("UserDataManager: the saved record \"{}\" was mended ({}); the text as found is kept as \"{}\"",
                           key, why, backup);
    } else {
        engine::Log::Error(
            "UserDataManager: the saved record \"{}\" cannot be read ({}); kept as \"{}\", loading it as absent", key, why,
            backup);
    }
    return backup;
}

namespace {
// "a" and "b" become "a; b"; an empty list gives an empty text.
std::string JoinProblems(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) out += (out.empty() ? "" : "; ") + p;
    return out;
}
}  // namespace

// Reads one JSON record into `into`. Absent covers both a missing record and an unreadable one,
// and in both cases `into` keeps its old value, so the caller decides what a new record holds. A
// text with some bad members still counts as Loaded, with defaults in their place.
template <class T>
UserDataManager::Read UserDataManager::ReadRecord(const std::string& key, T& into, bool writeFresh) {
    std::string text = Store().GetString(key);
    // An empty text is treated like a missing key: no backup, no log entry and no write.
    if (text.empty()) return Read::Absent;
    std::string why;
    std::vector<std::string> problems;
    // Passing `problems` asks for member-by-member reading, so one bad member does not cost the
    // whole record.
    std::optional<T> parsed = savejson::FromJson<T>(text, &why, &problems);
    if (!parsed) {
        KeepBadRecord(key, text, why, false);
        // Written afresh at once (what memory holds), so the same damage is not met again
        // at every start.
        if (writeFresh) Write(key, into);
        return Read::Absent;
    }
    // The whole record is replaced. Members missing from the text therefore take their defaults
    // and not the values memory held before, for instance those of the previous stage.
    into = std::move(*parsed);
    // The backup takes `text`, the form before mending, and comes before the write that replaces
    // it under the key.
    if (!problems.empty()) {
        KeepBadRecord(key, text, JoinProblems(problems), true);
        // `writeFresh` is false for the old single-stage keys: their content moves to another key
        // and the caller deletes them.
        if (writeFresh) Write(key, into);
    }
    return Read::Loaded;
}

// Writes the complete record, whatever part of it changed. An existing text under the key is
// replaced.
template <class T>
void UserDataManager::Write(const std::string& key, const T& record) {
    engine::PreferenceStore& store = Store();
    store.SetString(key, savejson::ToJson(record));
    // Asked after each write, so that a problem the store has noted reaches the player now and not
    // at the next start.
    if (store.HasReports()) ReportStoreProblems();
}

// The main record is encoded and not plain JSON, which is why it has a read path of its own in
// LoadGameData and does not use ReadRecord.
void UserDataManager::Save() {
    engine::PreferenceStore& store = Store();
    store.SetString(kGameData, GameDataCipher::Encode(userData, GameDataCipher::Key()));
    if (store.HasReports()) ReportStoreProblems();
}

// Turns each report of the store into one notice. A recovery that salvaged at least one entry
// tells of a recovered save, one that salvaged nothing tells of a lost save, and any other kind
// says that saving does not work.
void UserDataManager::ReportStoreProblems() {
    for (const engine::PreferenceStore::Report& r : Store().TakeReports()) {
        if (r.kind == engine::PreferenceStore::Report::Kind::Recovered) {
            PlayerNotice::Post(r.salvaged > 0 ? kNoticeSaveRecovered : kNoticeSaveLost);
        } else {
            PlayerNotice::Post(kNoticeCannotSave);
        }
    }
}
void UserDataManager::SaveEtcInfo() { Write(kEtcUserInfo, userEtcInfo); }
void UserDataManager::SaveGamePlayTime(int playTime) {
    gamePlayTime.playTime = playTime;
    Write(kGamePlayTime, gamePlayTime);
}
void UserDataManager::SaveTutorialData() { Write(kTutorialData, tutorialData); }
// The stage-bound saves build their key from playStage at the moment of the call. Memory must hold
// that stage's data by then, or it lands under the wrong stage.
void UserDataManager::SaveTankData() { Write(StageKey("TankData"), tankData); }
void UserDataManager::SaveFactoryData() { Write(StageKey("FactoryData"), factoryData); }
void UserDataManager::SaveRadarData() { Write(StageKey("RadarData"), radarData); }
// A fixed key without a stage number: keys, badges, soldiers, slots and shop cooldowns stay with
// the player across stages.
void UserDataManager::SaveUserItemData() { Write(kUserItemData, userItemData); }
void UserDataManager::SaveQuestData() { Write(StageKey("QuestData"), questData); }
void UserDataManager::SaveBuildingData() { Write(StageKey("BuildingData"), buildingData); }
void UserDataManager::SaveSoldierData() { Write(kSoldierData, soldierData); }
void UserDataManager::SaveSoldierSlotData() { Write(kSoldierSlotData, soldierSlotData); }
void UserDataManager::SaveDropItemData() { Write(StageKey("DropItemData"), dropItemData); }
void UserDataManager::SaveSupplyBoxData() { Write(StageKey("SupplyBoxData"), supplyBoxData); }
void UserDataManager::SaveDropBoxData() { Write(StageKey("DropBoxData"), dropBoxData); }
void UserDataManager::SaveVehicleData() { Write(StageKey("VehicleData"), vehicleData); }
void UserDataManager::SaveNotiData() { Write(StageKey("NotiData"), notiData); }
void UserDataManager::SavePrisonData() { Write(StageKey("PrisonData"), prisonData); }
void UserDataManager::SaveBossData() { Write(StageKey("BossData"), bossData); }
void UserDataManager::SaveShopRvData() { Write(kShopRvData, shopRvData); }

// Empties the store, backup copies included. The records in memory are not touched, and a later
// save method writes its record back.
void UserDataManager::ResetAllData() { Store().DeleteAll(); }

// Moves the player back to stage 1 by number alone; currencies, the loop count and the stage-bound
// records stay as they are.
void UserDataManager::ResetStageData() {
    userData.playStage = 1;
    Save();
}

// ---------------------------------------------------------------------------
// Boot load
// ---------------------------------------------------------------------------
void UserDataManager::Load(std::function<void()> action) {
    // Has to be first: it settles playStage, and LoadDatas builds its keys from that number.
    LoadGameData();
    ReadRecord(kEtcUserInfo, userEtcInfo);    // absent: defaults, nothing written
    ReadRecord(kGamePlayTime, gamePlayTime);  // absent: defaults, nothing written
    // Absent also stands for an unreadable record, which is already backed up here. Saving makes
    // sure the key exists afterwards.
    if (ReadRecord(kTutorialData, tutorialData) == Read::Absent) SaveTutorialData();
    LoadDatas();
    // Damage found while opening the store is told once the whole save is read.
    ReportStoreProblems();
    // Runs after every record is in memory and the notices are posted, so the callback may use the
    // whole progress. An empty function is allowed.
    if (action) action();
}

// Ends in one of three ways: the record is taken as it is and nothing is written; it is mended,
// backed up and written again; or it is missing or unreadable and a fresh start is saved.
void UserDataManager::LoadGameData() {
    std::string text = Store().GetString(kGameData);
    if (!text.empty()) {
        std::string why;
        std::vector<std::string> problems;
        auto data = GameDataCipher::Decode(text, GameDataCipher::Key(), &why, &problems);
        if (data) {
            userData = *data;
            // Stages count from 1 up to the last shipped stage: another number is damage,
            // and loading it would put every later start into a stage that does not exist.
            // Only the stage number is mended; gems and the loop count stay.
            const int last = LastStageNo();
            // Kept for the message, since playStage is overwritten below. With 20 stages, 25
            // becomes 20 and 0 becomes 1. When the last stage is unknown (0), 25 stays and only
            // numbers below 1 are mended.
            const int stage = userData.playStage;
            if (stage < 1 || (last > 0 && stage > last)) {
                // std::clamp needs its upper bound to be no lower than the lower one. With an
                // unknown last stage and a saved -3, the bound is max(-3, 1) = 1 and the result 1.
                userData.playStage = std::clamp(stage, 1, last > 0 ? last : std::max(stage, 1));
                problems.push_back(fmt::format("playStage {} is not a stage number, set to {}", stage, userData.playStage));
            }
            // Holds members the decoder could not read as well as a wrong stage number, so both
            // lead to a single backup and a single write.
            if (!problems.empty()) {
                KeepBadRecord(kGameData, text, JoinProblems(problems), true);
                Save();
            }
            return;
        }
        // No return here: after the backup the code goes on to the fresh start below, whose Save
        // replaces the damaged text.
        KeepBadRecord(kGameData, text, why, false);
    }
    // First run (or an unreadable record): a fresh start in stage 1.
    userData.playStage = 1;
    // The loop count, gold and oil are set along with the stage; gems are not, and keep what
    // memory holds.
    userData.stageLoop = 0;
    userData.gold = 0;
    userData.oil = 0;
    Save();
}

// 0 means "not known" (no stage manager, or one without stages); LoadGameData then sets no upper
// limit.
int UserDataManager::LastStageNo() {
    return StageManager::IsInstance() ? StageManager::instance()->GetStageCount() : 0;
}

// Runs at boot and again from LoadStageData. The player-wide records are read again each time too,
// so memory must have been saved before, or changes since the last write are lost.
void UserDataManager::LoadDatas() {
    LoadTank();
    LoadFactory();
    LoadRadar();
    LoadUserItem();
    LoadQuest();
    ReadRecord(StageKey("BuildingData"), buildingData);
    // Has to precede the slots: LoadSoldierSlot empties every slot whose soldier is not in this
    // list.
    ReadRecord(kSoldierData, soldierData);
    LoadSoldierSlot();
    // Absent: what memory holds stays, nothing is written.
    ReadRecord(StageKey("DropItemData"), dropItemData);
    ReadRecord(StageKey("SupplyBoxData"), supplyBoxData);
    ReadRecord(StageKey("DropBoxData"), dropBoxData);
    ReadRecord(StageKey("VehicleData"), vehicleData);
    ReadRecord(StageKey("NotiData"), notiData);
    ReadRecord(StageKey("PrisonData"), prisonData);
    ReadRecord(StageKey("BossData"), bossData);
    ReadRecord(kShopRvData, shopRvData);
}

// The zero is set explicitly because an absent record leaves memory alone, and after a stage
// switch that is the experience of the stage before.
void UserDataManager::LoadTank() {
    if (ReadRecord(StageKey("TankData"), tankData) == Read::Absent) {
        tankData.exp = 0;
        SaveTankData();
    }
}

// Tries the old key first, then the play stage's key, then starts from defaults. Each way ends
// with levels in range, FactoryUpgradeLevel matching them and a record under the new key.
void UserDataManager::LoadFactory() {
    // The older, single-stage record moves to the play stage's key once. The new key is
    // written before the old one goes, so a crash in between loses nothing.
    if (ReadRecord(kOldFactoryData, factoryData, false) == Read::Loaded) {
        // Clamped under the old key, because the text to back up still lies there; the new key is
        // written two steps later. Its result is not needed, as the record is saved anyway.
        ClampFactoryLevels(kOldFactoryData);
        RefreshFactoryUpgradeLevel();
        SaveFactoryData();
        Store().DeleteKey(kOldFactoryData);
        return;
    }
    if (Store().HasKey(kOldFactoryData)) Store().DeleteKey(kOldFactoryData);  // unreadable: already backed up
    if (ReadRecord(StageKey("FactoryData"), factoryData) == Read::Absent) {
        // The whole record is reset, since memory may still hold the levels of another stage.
        factoryData = FactorySaveData{};
        RefreshFactoryUpgradeLevel();
        SaveFactoryData();
        return;
    }
    // A record with all levels in range is not written again.
    if (ClampFactoryLevels(StageKey("FactoryData"))) SaveFactoryData();
    // After the clamping, so that GetFactoryDataLevel answers with the mended levels.
    RefreshFactoryUpgradeLevel();
}

// Follows the same path as LoadFactory: the old key moves once, an unreadable old record is
// dropped after its backup, and a stage without a record starts at level 0. There is no second
// copy of the level to refresh.
void UserDataManager::LoadRadar() {
    if (ReadRecord(kOldRadarData, radarData, false) == Read::Loaded) {
        ClampRadarLevel(kOldRadarData);
        SaveRadarData();
        Store().DeleteKey(kOldRadarData);
        return;
    }
    if (Store().HasKey(kOldRadarData)) Store().DeleteKey(kOldRadarData);
    if (ReadRecord(StageKey("RadarData"), radarData) == Read::Absent) {
        radarData.level = 0;
        SaveRadarData();
        return;
    }
    if (ClampRadarLevel(StageKey("RadarData"))) SaveRadarData();
}

namespace {
// The lowest and highest level the table gives for `stage` (rows filtered by `ofStage`);
// nullopt when the table has no rows at all (nothing to hold the value to).
template <class Rows>
std::optional<std::pair<int, int>> TableLevels(const Rows& rows, int stage) {
    // An empty table differs from a table without rows for this stage: here no upper limit
    // applies, there only level 0 is allowed.
    if (rows.empty()) return std::nullopt;
    std::optional<std::pair<int, int>> range;
    for (const auto& d : rows) {
        if (d.StageNo != stage) continue;
        // The first matching row sets both ends and later rows widen them, so the rows may come in
        // any order: levels 3, 1 and 5 give 1 to 5.
        if (!range) range = std::pair{d.Level, d.Level};
        range->first = std::min(range->first, d.Level);
        range->second = std::max(range->second, d.Level);
    }
    // A stage without rows has nothing to upgrade: only the starting level 0 fits.
    return range ? range : std::pair{0, 0};
}
}  // namespace

// Brings `level` into range and tells whether it changed; the caller then saves the record. With a
// table range of 1 to 10, 14 becomes 10, -2 becomes 0 and 0 stays.
bool UserDataManager::ClampToLevels(const std::string& key, const char* member, int& level,
                                    std::optional<std::pair<int, int>> range) {
    // The lower bound is at most 0 even when the table starts at 1, because a stage begins at
    // level 0, before its first upgrade.
    const int lo = range ? std::min(range->first, 0) : 0;
    // Without a range there is nothing to measure against, so only negative levels are mended.
    const int hi = range ? range->second : std::numeric_limits<int>::max();
    if (level >= lo && level <= hi) return false;
    const int was = level;
    level = std::clamp(level, lo, hi);
    // The text is taken from the store, so this must run before the caller saves. If a second
    // level of the same record is out of range too, the text is still the same and KeepBadRecord
    // adds no further copy.
    KeepBadRecord(key, Store().GetString(key), fmt::format("{} {} is out of range, set to {}", member, was, level), true);
    return true;
}

// Measured against the radar rows of the play stage, so both playStage and the tables must be
// loaded.
bool UserDataManager::ClampRadarLevel(const std::string& key) {
    return ClampToLevels(key, "level", radarData.level,
                         TableLevels(TableDataManager::instance()->RadarDatas, userData.playStage));
}

// Checks each of the five levels against its own upgrade type's rows for the play stage. True when
// at least one was changed; the caller refreshes the level map and saves.
bool UserDataManager::ClampFactoryLevels(const std::string& key) {
    TableDataManager* t = TableDataManager::instance();
    bool changed = false;
    // Pairs each type with a pointer to its field, so the loop mends factoryData directly.
    const std::pair<FactoryUpgradeType, int*> levels[] = {
        {FactoryUpgradeType::Hp, &factoryData.hpLevel},         {FactoryUpgradeType::Damage, &factoryData.damageLevel},
        {FactoryUpgradeType::FireSpeed, &factoryData.fireSpeedLevel}, {FactoryUpgradeType::Cargo, &factoryData.cargoLevel},
        {FactoryUpgradeType::Speed, &factoryData.speedLevel}};
    for (auto [type, level] : levels) {
        auto it = t->FactoryDatas.find(type);
        std::optional<std::pair<int, int>> range;
        // A type the table does not list, while it lists others, allows only level 0. With a
        // wholly empty table the range stays nullopt and no upper limit applies.
        if (it != t->FactoryDatas.end()) range = TableLevels(it->second, userData.playStage);
        else if (!t->FactoryDatas.empty()) range = std::pair{0, 0};
        // `|=` evaluates the call each time, so the remaining levels are still checked after one
        // has changed.
        changed |= ClampToLevels(key, (engine::EnumName(type) + " level").c_str(), *level, range);
    }
    return changed;
}

// Keys and badges start at 0 when there is no readable record, and that start is saved at once.
void UserDataManager::LoadUserItem() {
    if (ReadRecord(kUserItemData, userItemData) == Read::Absent) {
        userItemData.key = 0;
        userItemData.badge = 0;
        SaveUserItemData();
    }
}

// Gives each quest of the play stage an entry if it has none, and tells whether the list grew.
// Existing entries keep their progress, so it can run after every load.
bool UserDataManager::AddMissingQuests() {
    int stage = userData.playStage;
    std::vector<const QuestData*>* quests = TableDataManager::instance()->GetCurrentStageQuestDatas(stage);
    // No quest list for this stage: nothing to add, and the caller sees no change.
    if (!quests) return false;
    bool added = false;
    for (const QuestData* q : *quests) {
        if (GetQuestCompleteData(stage, q->Id)) continue;
        QuestCompleteData entry;
        entry.stage = stage;
        entry.id = q->Id;
        // May move the list's storage: pointers from GetQuestCompleteData do not outlive this
        // step.
        questData.QuestCompleteDatas.push_back(entry);
        added = true;
    }
    return added;
}

void UserDataManager::LoadQuest() {
    // Absent means every quest of the stage still needs an entry; a record that was read needs
    // them only for quests it does not know yet.
    if (ReadRecord(StageKey("QuestData"), questData) == Read::Absent) {
        // Appended to the list in memory: after a stage switch the earlier stage's
        // entries stay in front.
        AddMissingQuests();
        // Saved even if the table had no quests to add, so that the key exists from now on.
        SaveQuestData();
        return;
    }
    // Quests added to the table since the record was written gain their entries.
    if (AddMissingQuests()) SaveQuestData();
    ReportUnknownQuests();
}

void UserDataManager::ReportUnknownQuests() {
    // Entries of quests the table no longer has stay in the record (an older or newer table
    // may know them again) but count for nothing; each is named once per run.
    static std::set<std::pair<int, int>> reported;
    // Gathered into one text, so a load logs at most one line however many quests are unknown.
    std::string ids;
    for (const QuestCompleteData& q : questData.QuestCompleteDatas) {
        if (TableDataManager::instance()->GetQuestData(q.stage, q.id)) continue;
        // insert reports false for a pair already in the set. As the set is static, a quest named
        // in one stage load is not named again by the next.
        if (!reported.insert({q.stage, q.id}).second) continue;
        ids += fmt::format("{}{}:{}", ids.empty() ? "" : ", ", q.stage, q.id);
    }
    if (!ids.empty()) engine::Log::Warn("saved quests not in the quest table, kept and ignored (stage:id): {}", ids);
}

void UserDataManager::LoadSoldierSlot() {
    // Soldiers the soldier table has no row for (an older or newer table) stay owned; the
    // screens leave them out and their abilities count for nothing.
    std::string unknown;
    for (const SoldierData& s : soldierData.SoldierDatas)
        if (!TableDataManager::instance()->GetSoldierTableData(s.id, s.level, static_cast<SoldierGrade>(s.soldierGrade)))
            unknown += fmt::format("{}{} (soldier {}, level {}, grade {})", unknown.empty() ? "" : ", ", s.dataId, s.id,
                                   s.level, s.soldierGrade);
    if (!unknown.empty()) engine::Log::Warn("saved soldiers not in the soldier table, kept and left out: {}", unknown);
    if (ReadRecord(kSoldierSlotData, soldierSlotData) == Read::Absent) {
        // A new slot record: Slot_1 and the drone slot open, Slot_2 closed, all empty.
        for (SoldierSlotType type : kSlotOrder) {
            SoldierSlotData slot;
            slot.slotType = type;
            slot.equipId = 0;
            slot.open = type != SoldierSlotType::Slot_2;  // the second slot is opened by a video
            soldierSlotData.SoldierSlotDatas.push_back(slot);
        }
    }
    // A slot naming a soldier the player no longer owns (the soldier record was reset)
    // would count as filled for ever: it is emptied.
    for (SoldierSlotData& slot : soldierSlotData.SoldierSlotDatas) {
        // 0 marks an empty slot. Any other number must be the dataId of an owned soldier.
        if (slot.equipId == 0 || GetSoldierData(slot.equipId)) continue;
        engine::Log::Info("UserDataManager: slot {} named soldier {}, who is not owned; the slot is emptied",
                          engine::EnumName(slot.slotType), slot.equipId);
        slot.equipId = 0;
    }
    // Written on every path, so new slots and emptied ones reach the store together.
    SaveSoldierSlotData();
}

// Brings in the records of the stage that playStage already names, so the stage number must be
// changed first.
void UserDataManager::LoadStageData() {
    // A stage visited for the first time has no drop record, and an absent record keeps what
    // memory holds. Without clearing, the previous stage's drops would lie in the new one.
    dropItemData.DropItemDatas.clear();
    dropBoxData.DropBoxDatas.clear();
    // Gold and oil belong to a stage; gems, keys and badges carry over.
    userData.gold = 0;
    userData.oil = 0;
    Save();
    // Comes last: it reads under the new stage's keys, after the old stage's drops are gone from
    // memory.
    LoadDatas();
}

// ---------------------------------------------------------------------------
// Stage
// ---------------------------------------------------------------------------
void UserDataManager::SaveStage(int stageNo) {
    // Changes the number and nothing else. From here on StageKey names the new stage while memory
    // still holds the old one's data, so LoadStageData should follow before a stage-bound record
    // is saved.
    userData.playStage = stageNo;
    Save();
}

void UserDataManager::IncStageLoop() {
    userData.stageLoop += 1;
    Save();
}

// Wipes stages 1 to `stageCount` from the store and the current stage from memory. Player-wide
// records, the main record and backup copies stay.
void UserDataManager::ForgetStageRecords(int stageCount) {
    // Must match the prefixes used with StageKey in the save methods. A new stage-bound record
    // needs an entry here and a reset below, or it survives the wipe.
    static constexpr const char* kStagePrefixes[] = {"TankData",      "FactoryData", "RadarData",   "QuestData",
                                                     "BuildingData",  "DropItemData", "SupplyBoxData", "DropBoxData",
                                                     "VehicleData",   "NotiData",    "PrisonData",  "BossData"};
    for (int stage = 1; stage <= stageCount; ++stage)
        for (const char* prefix : kStagePrefixes) Store().DeleteKey(std::string(prefix) + "_" + std::to_string(stage));
    // An absent record keeps what memory holds when it is read, so memory is emptied too.
    tankData = TankSaveData{};
    // FactoryUpgradeLevel is not rebuilt here; the next LoadFactory does that.
    factoryData = FactorySaveData{};
    radarData = RadarSaveData{};
    questData = QuestSaveData{};
    buildingData = StageBuildingSaveData{};
    dropItemData = DropItemSaveData{};
    supplyBoxData = SupplyBoxSaveData{};
    dropBoxData = DropBoxSaveData{};
    vehicleData = VehicleSaveData{};
    notiData = NotiSaveData{};
    prisonData = PrisonSaveData{};
    bossData = BossSaveData{};
}

// Changes memory alone. The stage-bound keys follow at once, while the stored stage number stays
// until the next Save.
void UserDataManager::SetPlayStageNo_Test(int testStageNo) { userData.playStage = testStageNo; }

// ---------------------------------------------------------------------------
// Currencies. The global bar refreshes its counts after these.
// ---------------------------------------------------------------------------
void UserDataManager::AddGold(int gold, bool refresh) {
    // Memory and store are updated whatever `refresh` says; false just leaves the bar showing the
    // old count, for a caller that updates it later.
    userData.gold += gold;
    Save();
    // The bar is asked for only when a refresh is wanted, and a missing bar is skipped.
    if (UIGlobal* bar = refresh ? UIGlobal::instance() : nullptr) bar->RefreshGold();
}

// Subtracts without looking at the balance; the caller checks beforehand that there is enough. The
// same holds for the other Use methods.
void UserDataManager::UseGold(int useGold) {
    userData.gold -= useGold;
    Save();
    // Spending uses the rolling refresh, adding the plain one.
    if (UIGlobal* bar = UIGlobal::instance()) bar->RefreshGold_Rolling(0);
}

void UserDataManager::AddGem(int gem, bool refresh) {
    userData.gem += gem;
    Save();
    if (UIGlobal* bar = refresh ? UIGlobal::instance() : nullptr) bar->RefreshGem();
}

void UserDataManager::UseGem(int useGem) {
    userData.gem -= useGem;
    Save();
    if (UIGlobal* bar = UIGlobal::instance()) bar->RefreshGem_Rolling(0);
}

void UserDataManager::AddOil(int oil, bool refresh) {
    userData.oil += oil;
    Save();
    if (UIGlobal* bar = refresh ? UIGlobal::instance() : nullptr) bar->RefreshOil();
}

void UserDataManager::UseOil(int oil) {
    userData.oil -= oil;
    Save();
    if (UIGlobal* bar = UIGlobal::instance()) bar->RefreshOil();
}

// Sells oil for gold. Both amounts change before the single Save, so no stored state has the oil
// gone and the gold missing: 50 oil and 100 gold with (20, 60) become 30 and 160.
void UserDataManager::UseOil(int sellCount, int addGoldCount) {
    userData.oil -= sellCount;
    if (addGoldCount != 0) userData.gold += addGoldCount;
    Save();
    if (UIGlobal* bar = UIGlobal::instance()) {
        bar->RefreshOil_Rolling(0);
        // Without a gain the gold count is left alone.
        if (addGoldCount != 0) bar->RefreshGold_Rolling(0);
    }
    // Both popups are refreshed after the amounts have changed, and only if they are open.
    if (UIPopup_Market::GetActive()) UIPopup_Market::GetInst()->Refresh();
    if (UIPopup_Factory::GetActive()) UIPopup_Factory::GetInst()->Refresh();
}

// Adds to the count despite its name: with 2 keys, a call with 3 leaves 5.
void UserDataManager::SetItemData_Key(int getCount) {
    userItemData.key += getCount;
    SaveUserItemData();
}

void UserDataManager::UseKey(int useCount) {
    userItemData.key -= useCount;
    SaveUserItemData();
}

// Adds to the count like SetItemData_Key: 1 badge and a call with 2 leave 3.
void UserDataManager::SetItemData_Badge(int getCount) {
    userItemData.badge += getCount;
    SaveUserItemData();
}

void UserDataManager::UseBadge(int useCount) {
    userItemData.badge -= useCount;
    SaveUserItemData();
}

// ---------------------------------------------------------------------------
// Tank, factory, radar
// ---------------------------------------------------------------------------
void UserDataManager::AddTankExp(int addExp, bool test) {
    // Only the running total is stored. The table code reads it through the tankExp callback, so
    // it must be raised before the popup and the player react.
    tankData.exp += addExp;
    SaveTankData();
    // The factory popup, when open, takes addExp and animates the level-ups itself. A test
    // request rebuilds the player's tank for its level at once.
    if (UIPopup_Factory::GetActive()) UIPopup_Factory::GetInst()->AddExp(addExp);
    // The rebuild needs a running stage with a player in it; each missing link ends the call
    // quietly, with the experience already saved.
    if (!test || !StageManager::IsInstance()) return;
    if (Stage* stage = StageManager::instance()->CurrentStage())
        if (Player* player = stage->GetPlayer()) player->LevelUp();
}

// Copies the five levels of the record into the map that GetFactoryDataLevel reads. It must follow
// every change to those levels, or the two disagree.
void UserDataManager::RefreshFactoryUpgradeLevel() {
    FactoryUpgradeLevel[FactoryUpgradeType::Hp] = factoryData.hpLevel;
    FactoryUpgradeLevel[FactoryUpgradeType::Damage] = factoryData.damageLevel;
    FactoryUpgradeLevel[FactoryUpgradeType::FireSpeed] = factoryData.fireSpeedLevel;
    FactoryUpgradeLevel[FactoryUpgradeType::Cargo] = factoryData.cargoLevel;
    FactoryUpgradeLevel[FactoryUpgradeType::Speed] = factoryData.speedLevel;
}

// Raises one level by one, then refreshes the map before saving. No limit is checked here; levels
// are held to the table when the record is loaded.
void UserDataManager::SetFactoryUpgrade(FactoryUpgradeType upgradeType) {
    switch (upgradeType) {
        case FactoryUpgradeType::Hp: ++factoryData.hpLevel; break;
        case FactoryUpgradeType::Damage: ++factoryData.damageLevel; break;
        case FactoryUpgradeType::FireSpeed: ++factoryData.fireSpeedLevel; break;
        case FactoryUpgradeType::Cargo: ++factoryData.cargoLevel; break;
        case FactoryUpgradeType::Speed: ++factoryData.speedLevel; break;
        // Another type changes no level, yet the refresh and the save still run.
        default: break;
    }
    RefreshFactoryUpgradeLevel();
    SaveFactoryData();
}

int UserDataManager::GetFactoryDataLevel(FactoryUpgradeType upgradeType) const {
    auto it = FactoryUpgradeLevel.find(upgradeType);
    // 1 is the answer for a type without an entry in the map, such as before the first refresh. A
    // new stage's saved levels start from their own defaults instead.
    return it == FactoryUpgradeLevel.end() ? 1 : it->second;
}

// Adds one level without a limit of its own; ClampRadarLevel holds it to the table at the next
// load.
void UserDataManager::SetRadarUpgrade() {
    radarData.level += 1;
    SaveRadarData();
}

// ---------------------------------------------------------------------------
// Quests
// ---------------------------------------------------------------------------
QuestCompleteData* UserDataManager::GetQuestCompleteData(int stageNo, int id) {
    // Stage and id together name a quest. The pointer is into the list and holds until quests are
    // added or the record is loaded again.
    for (QuestCompleteData& q : questData.QuestCompleteDatas)
        if (q.stage == stageNo && q.id == id) return &q;
    return nullptr;
}

// Starts the quest on its first report, counts the amount and completes it once the goal is
// reached. With a goal of 10 and 8 counted, an amount of 3 gives 11 and completes it; for a level
// goal of 5, an amount of 4 is stored as 4 and leaves it open. The callbacks run while the list is
// being walked, so they must not add or remove entries.
void UserDataManager::SetCurrentQuestCompleteData(int stageNo, int id, int amount) {
    const QuestData* table = TableDataManager::instance()->GetQuestData(stageNo, id);
    for (QuestCompleteData& q : questData.QuestCompleteDatas) {
        if (q.stage != stageNo || q.id != id) continue;
        // The start is announced once, before the amount is counted, and even if the table has no
        // row for the quest.
        if (!q.isStart) {
            q.isStart = true;
            if (onQuestStart) onQuestStart(stageNo, id);
        }
        if (!table) {
            engine::Log::Info("questData is Null !!! {} {}", stageNo, id);
            continue;
        }
        // Upgrade and level-up goals are a level reached: the amount is absolute.
        if (table->QuestType == QuestType::Upgrade || table->QuestType == QuestType::LevelUp) {
            // Adding would count levels twice: reports of level 2 and then 3 must leave 3, not 5.
            q.completeGoalAmount = amount;
        } else {
            q.completeGoalAmount += amount;
        }
        if (q.completeGoalAmount < table->GoalAmount) {
            // Completion can be taken back, for example when a lower level is reported or the
            // table's goal has risen since.
            q.isComplete = false;
            continue;
        }
        // Fires on the step from open to complete, and not once the reward is taken. The flag is
        // set after the call, so a callback asking IsCompleteQuest still gets false.
        if (!q.isComplete && !q.isGetReward && onQuestComplete) onQuestComplete(stageNo, id);
        q.isComplete = true;
    }
    // Saved once after the loop, whether or not an entry matched.
    SaveQuestData();
}

// A quest without an entry counts as not complete.
bool UserDataManager::IsCompleteQuest(int stageNo, int id) const {
    for (const QuestCompleteData& q : questData.QuestCompleteDatas)
        if (q.stage == stageNo && q.id == id) return q.isComplete;
    return false;
}

// Tells whether the reward was taken, not whether it can be. The table code asks this through its
// isGetRewardQuest callback.
bool UserDataManager::IsGetRewardQuest(int stageNo, int id) const {
    for (const QuestCompleteData& q : questData.QuestCompleteDatas)
        if (q.stage == stageNo && q.id == id) return q.isGetReward;
    return false;
}

// Marks the reward as taken and saves; no currency or item is added here.
void UserDataManager::GetQuestReward(int stageNo, int id) {
    for (QuestCompleteData& q : questData.QuestCompleteDatas)
        if (q.stage == stageNo && q.id == id) q.isGetReward = true;
    SaveQuestData();
}

// A quest counts when it is complete, its reward is taken and the table still knows it; entries of
// quests that have left the table are passed over.
int UserDataManager::QuestCompleteCount(int stageNo) const {
    int n = 0;
    for (const QuestCompleteData& q : questData.QuestCompleteDatas)
        if (q.stage == stageNo && q.isComplete && q.isGetReward && TableDataManager::instance()->GetQuestData(q.stage, q.id)) ++n;
    return n;
}

// Puts the quest back to its unstarted state, so the start and completion callbacks fire again for
// it.
void UserDataManager::SetTestQuest(int stageNo, int questId) {
    for (QuestCompleteData& q : questData.QuestCompleteDatas) {
        if (q.stage != stageNo || q.id != questId) continue;
        q.completeGoalAmount = 0;
        q.isStart = q.isComplete = q.isGetReward = false;
    }
    SaveQuestData();
}

// ---------------------------------------------------------------------------
// Buildings
// ---------------------------------------------------------------------------
void UserDataManager::SetBuildingData(BuildType buildType) {
    // Buildings are stored by enumerator name, not by number: the enum may be reordered, but
    // renaming an enumerator cuts the link to saved buildings.
    std::string name = engine::EnumName(buildType);
    // Already recorded for this stage: no second entry and no write.
    if (IsBuildingData(name)) return;
    buildingData.StageBuildingDatas.push_back({userData.playStage, name});
    SaveBuildingData();
}

// The stage is compared as well, so an entry of another stage still in memory does not count here.
bool UserDataManager::IsBuildingData(std::string_view name) const {
    for (const StageBuildingData& b : buildingData.StageBuildingDatas)
        if (b.stage == userData.playStage && b.buildingName == name) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Soldiers and slots
// ---------------------------------------------------------------------------
SoldierData* UserDataManager::GetSoldierData(int dataId) { return FindById(soldierData.SoldierDatas, dataId); }

// The const counterpart of GetSoldierData, for callers that need only a yes or no.
bool UserDataManager::IsSoldierData(int dataId) const {
    return std::any_of(soldierData.SoldierDatas.begin(), soldierData.SoldierDatas.end(),
                       [&](const SoldierData& s) { return s.dataId == dataId; });
}

// Ids 1 and 4 give 5; an empty list gives 1, so 0 stays free to mean an empty slot. Once the
// highest soldier is removed its number is given out again, so no slot may keep naming a removed
// soldier.
int UserDataManager::NextSoldierDataId() const { return HighestId(soldierData.SoldierDatas, 0) + 1; }

// Adds an unequipped soldier at level 1. Putting it in a slot takes a separate EquipSoldier call
// with its dataId.
void UserDataManager::SetNewSoldierData(int id, SoldierGrade grade) {
    SoldierData s;
    s.dataId = NextSoldierDataId();
    s.id = id;
    s.level = 1;
    s.soldierGrade = static_cast<int>(grade);
    s.equip = false;
    soldierData.SoldierDatas.push_back(s);
    SaveSoldierData();
}

// Adds the outcome of an upgrade as a soldier with a dataId of its own. No slot is filled here,
// even with `isEquip` true, and removing the soldiers used up is the work of UpgradeSoldier.
void UserDataManager::SetNewUpgradeSoldierData(const SoldierData* prevSoldierData, int id, int level,
                                               SoldierGrade grade, bool isEquip) {
    SoldierData s;
    s.dataId = NextSoldierDataId();
    s.id = id;
    s.level = level;
    s.soldierGrade = static_cast<int>(grade);
    s.equip = isEquip;  // its slotType stays None
    soldierData.SoldierDatas.push_back(s);
    SaveSoldierData();
    UIPopup_SoldierUpgradeResult::SetActive(true, prevSoldierData ? *prevSoldierData : s, s);
}

// An unknown id raises no level, yet the save, the popup updates and the quest report still
// follow.
void UserDataManager::LevelUpSoldier(int dataId) {
    if (SoldierData* s = GetSoldierData(dataId)) s->level += 1;
    SaveSoldierData();
    // Popups already open are set up again after the level has changed, so they show the new one.
    if (UIPopup_Tank::GetActive()) UIPopup_Tank::GetInst()->Initialize();
    if (UIPopup_SoliderInfo::GetActive()) UIPopup_SoliderInfo::SetActive(true, dataId);
    StageManager* sm = StageManager::IsInstance() ? StageManager::instance() : nullptr;
    // Comes after the save and needs a running stage; without one the level-up stands and no quest
    // is told.
    if (Stage* stage = sm ? sm->CurrentStage() : nullptr) stage->ReportQuest(QuestType::LevelUp, QuestGoalType::Soldier, 0);
}

// Removes the soldiers used up in a merge; the successor is added by SetNewUpgradeSoldierData. Ids
// that are not owned are ignored.
void UserDataManager::UpgradeSoldier(const std::vector<int>& dataIds) {
    auto& list = soldierData.SoldierDatas;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const SoldierData& s) {
                                  return std::find(dataIds.begin(), dataIds.end(), s.dataId) != dataIds.end();
                              }),
               list.end());
    // Saved before the slots. If the program stops in between, LoadSoldierSlot empties the
    // leftover slot at the next start.
    SaveSoldierData();
    // A slot still naming a removed soldier (its merged successor did not take the slot)
    // would count as filled by nobody: it is emptied.
    bool slotsChanged = false;
    // Run after the removal, because GetSoldierData is what tells whether a slot's soldier still
    // exists.
    for (SoldierSlotData& slot : soldierSlotData.SoldierSlotDatas)
        if (slot.equipId != 0 && !GetSoldierData(slot.equipId)) {
            slot.equipId = 0;
            slotsChanged = true;
        }
    if (slotsChanged) SaveSoldierSlotData();
    // Last, so that the popup is set up from the shortened list and the emptied slots.
    if (UIPopup_Tank::GetActive()) UIPopup_Tank::GetInst()->Initialize();
}

// Counts soldiers at `level` or above: levels 1, 3 and 5 give 2 for level 3.
int UserDataManager::LevelSoldierCount(int level) const {
    return static_cast<int>(std::count_if(soldierData.SoldierDatas.begin(), soldierData.SoldierDatas.end(),
                                          [&](const SoldierData& s) { return s.level >= level; }));
}

// True when a soldier of this type sits in an open slot. The type is not saved with the soldier
// but looked up in the table by its soldier id.
bool UserDataManager::IsEquipSoldierType(SoldierType soldierType) const {
    const TableDataManager* table = TableDataManager::instance();
    for (const SoldierSlotData& slot : soldierSlotData.SoldierSlotDatas) {
        if (!slot.open || slot.equipId == 0) continue;
        for (const SoldierData& s : soldierData.SoldierDatas)
            if (s.dataId == slot.equipId && table->GetSoldierType(s.id) == soldierType) return true;
    }
    return false;
}

// Leaves out the drone slot: a new player has 1, and opening Slot_2 makes it 2. GetSoliderSlotData
// takes another path at 2.
int UserDataManager::SlotOpenCount() const {
    int n = 0;
    for (const SoldierSlotData& slot : soldierSlotData.SoldierSlotDatas)
        if (slot.open && slot.slotType != SoldierSlotType::Slot_Drone_1) ++n;
    return n;
}

// Picks the slot a soldier would go to and changes nothing. With only Slot_1 open and taken, a
// soldier of another type still gets Slot_1 and displaces its holder. With both open and taken by
// other types, the answer is null and the player has to free a slot first.
SoldierSlotData* UserDataManager::GetSoliderSlotData(const SoldierData& data) {
    const TableDataManager* table = TableDataManager::instance();
    SoldierType type = table->GetSoldierType(data.id);
    auto& slots = soldierSlotData.SoldierSlotDatas;
    // A sub-soldier rides the drone; everyone else sits in the tank.
    auto fits = [&](const SoldierSlotData& slot) {
        bool drone = slot.slotType == SoldierSlotType::Slot_Drone_1;
        return type == SoldierType::SubSoldier ? drone : !drone;
    };
    // 1. A soldier replaces one of its own type.
    for (SoldierSlotData& slot : slots) {
        // A closed or empty slot has no soldier to compare with.
        if (!slot.open || slot.equipId == 0) continue;
        const SoldierData* held = GetSoldierData(slot.equipId);
        if (held && table->GetSoldierType(held->id) == type) return &slot;
    }
    // 2. With two ordinary slots open, only an empty one will do.
    if (SlotOpenCount() > 1) {
        // `fits` keeps the drone apart here too: a sub-soldier can get the empty drone slot,
        // though the count above covers ordinary slots only.
        for (SoldierSlotData& slot : slots)
            if (slot.open && slot.equipId == 0 && fits(slot)) return &slot;
        return nullptr;
    }
    // 3. Otherwise the first open slot that fits, taken or not.
    for (SoldierSlotData& slot : slots)
        if (slot.open && fits(slot)) return &slot;
    return nullptr;
}

// Links soldier and slot in both directions: the slot names the dataId, the soldier carries the
// equip flag and the slot type. The two sides must agree, so they change together here and in
// UnEquipSoldier.
void UserDataManager::EquipSoldier(int dataId) {
    SoldierData* soldier = GetSoldierData(dataId);
    if (!soldier) return;
    int previous = 0;
    // Without a suitable slot nobody moves, and both records are saved unchanged.
    if (SoldierSlotData* slot = GetSoliderSlotData(*soldier)) {
        // Noted before it is overwritten, as it is the only trace of who sat there. 0 means the
        // slot was empty.
        previous = slot->equipId;
        slot->equipId = dataId;
        soldier->equip = true;
        soldier->slotType = slot->slotType;
    }
    // The soldier that was in the slot is taken out. Equipping the soldier already in
    // the slot changes nothing: taking it "out" would leave the slot naming a soldier
    // that believes it is unequipped.
    if (previous != 0 && previous != dataId) {
        // The former holder may no longer be owned; then there is no entry to update.
        if (SoldierData* out = GetSoldierData(previous)) {
            out->slotType = SoldierSlotType::None;
            out->equip = false;
        }
    }
    // The link is spread over two records, so both are written.
    SaveSoldierData();
    SaveSoldierSlotData();
}

// Undoes both sides of the link made by EquipSoldier. An unknown dataId changes and saves nothing.
void UserDataManager::UnEquipSoldier(int dataId) {
    SoldierData* soldier = GetSoldierData(dataId);
    if (!soldier) return;
    soldier->slotType = SoldierSlotType::None;
    soldier->equip = false;
    for (SoldierSlotData& slot : soldierSlotData.SoldierSlotDatas)
        if (slot.open && slot.equipId == dataId) slot.equipId = 0;
    SaveSoldierData();
    SaveSoldierSlotData();
}

// A slot type missing from the record counts as closed.
bool UserDataManager::IsOpenSlot(SoldierSlotType slotType) const {
    for (const SoldierSlotData& slot : soldierSlotData.SoldierSlotDatas)
        if (slot.slotType == slotType) return slot.open;
    return false;
}

// Opening a slot that is already open changes nothing but writes the record again; the soldier in
// it stays.
void UserDataManager::OpenSlot(SoldierSlotType slotType) {
    for (SoldierSlotData& slot : soldierSlotData.SoldierSlotDatas)
        if (slot.slotType == slotType) slot.open = true;
    SaveSoldierSlotData();
}

// ---------------------------------------------------------------------------
// Stage objects
// ---------------------------------------------------------------------------
void UserDataManager::AddDropItem(int dataId, float pos_x, float pos_y, float pos_z, const DropItemInfo& itemInfo,
                                  int time) {
    // A known id gets a new time and content but keeps the position first stored. Otherwise a new
    // entry is added. For a new drop the caller passes a free id, one more than GetDropItemLastId.
    if (DropItemData* d = GetDropItemData(dataId)) {
        d->time = time;
        d->itemInfo = itemInfo;
    } else {
        DropItemData added;
        added.dataId = dataId;
        // 12.34567 is kept as 12.346.
        added.posX = Round3(pos_x);
        added.posY = Round3(pos_y);
        added.posZ = Round3(pos_z);
        added.time = time;
        added.itemInfo = itemInfo;
        dropItemData.DropItemDatas.push_back(added);
    }
    SaveDropItemData();
}

DropItemData* UserDataManager::GetDropItemData(int dataId) { return FindById(dropItemData.DropItemDatas, dataId); }

// Takes the drop out whatever amount is left in it; the overload with an amount handles a partial
// pick-up.
void UserDataManager::RemoveDropItem(int dataId) {
    RemoveFirstById(dropItemData.DropItemDatas, dataId);
    SaveDropItemData();
}

// `amount` is read in two ways. Equal to what lies there, it means all was taken and the entry
// goes; otherwise it is the amount that remains. With 10 lying there, 10 removes the drop and 4
// leaves 4.
void UserDataManager::RemoveDropItem(int dataId, int amount) {
    auto& list = dropItemData.DropItemDatas;
    auto it = std::find_if(list.begin(), list.end(), [&](const DropItemData& d) { return d.dataId == dataId; });
    if (it != list.end()) {
        if (it->itemInfo.DropAmount == amount) {
            list.erase(it);
        } else {
            it->itemInfo.DropAmount = amount;  // what is left lying after a partial pick-up
        }
    }
    SaveDropItemData();
}

// 0 for an empty list, so that the first drop gets id 1.
int UserDataManager::GetDropItemLastId() const { return HighestId(dropItemData.DropItemDatas, 0); }

void UserDataManager::AddSupplyBox(int dataId, float pos_x, float pos_y, float pos_z, const SupplyBoxInfo& boxInfo,
                                   int64_t time) {
    // Called again for the same box, it moves the return time and replaces the content; the stored
    // position stays.
    if (SupplyBoxData* d = GetSupplyBoxData(dataId)) {
        d->time = time;
        d->boxInfo = boxInfo;
    } else {
        SupplyBoxData added;
        added.dataId = dataId;
        added.posX = Round3(pos_x);
        added.posY = Round3(pos_y);
        added.posZ = Round3(pos_z);
        added.time = time;
        added.boxInfo = boxInfo;
        supplyBoxData.SupplyBoxDatas.push_back(added);
    }
    SaveSupplyBoxData();
}

SupplyBoxData* UserDataManager::GetSupplyBoxData(int dataId) { return FindById(supplyBoxData.SupplyBoxDatas, dataId); }

// Ends the wait for this box; an id not in the list changes nothing.
void UserDataManager::RemoveSupplyBox(int dataId) {
    RemoveFirstById(supplyBoxData.SupplyBoxDatas, dataId);
    SaveSupplyBoxData();
}

// The floor of 100 gives 101 as the next number after an empty list.
int UserDataManager::GetSupplyBoxLastId() const { return HighestId(supplyBoxData.SupplyBoxDatas, 100); }

void UserDataManager::AddDropBox(int dataId, float pos_x, float pos_y, float pos_z, const DropBoxInfo& boxInfo,
                                 int64_t time) {
    // A known box gets a new removal time and content in place, like the supply boxes above.
    if (DropBoxData* d = GetDropBoxData(dataId)) {
        d->time = time;
        d->boxInfo = boxInfo;
    } else {
        DropBoxData added;
        added.dataId = dataId;
        added.posX = Round3(pos_x);
        added.posY = Round3(pos_y);
        added.posZ = Round3(pos_z);
        added.time = time;
        added.boxInfo = boxInfo;
        dropBoxData.DropBoxDatas.push_back(added);
    }
    SaveDropBoxData();
}

DropBoxData* UserDataManager::GetDropBoxData(int dataId) { return FindById(dropBoxData.DropBoxDatas, dataId); }

// Takes the box out of the list and saves, also when it was not there.
void UserDataManager::RemoveDropBox(int dataId) {
    RemoveFirstById(dropBoxData.DropBoxDatas, dataId);
    SaveDropBoxData();
}

// Counts from 100 like the supply boxes: an empty list gives 100, boxes 101 and 104 give 104.
int UserDataManager::GetDropBoxLastId() const { return HighestId(dropBoxData.DropBoxDatas, 100); }

// `time` is the moment the vehicle comes back, not a duration. A second call for the same id
// replaces it.
void UserDataManager::AddVehicle(int dataId, int64_t time) {
    SetReturnTime(vehicleData.VehicleDatas, dataId, time);
    SaveVehicleData();
}

VehicleData* UserDataManager::GetVehicleData(int dataId) { return FindById(vehicleData.VehicleDatas, dataId); }

// Without an entry the vehicle no longer waits to come back.
void UserDataManager::RemoveVehicle(int dataId) {
    RemoveFirstById(vehicleData.VehicleDatas, dataId);
    SaveVehicleData();
}

// Works like AddVehicle, for an opened prison and its return.
void UserDataManager::AddPrison(int dataId, int64_t time) {
    SetReturnTime(prisonData.PrisonDatas, dataId, time);
    SavePrisonData();
}

PrisonData* UserDataManager::GetPrisonData(int dataId) { return FindById(prisonData.PrisonDatas, dataId); }

void UserDataManager::RemovePrison(int dataId) {
    RemoveFirstById(prisonData.PrisonDatas, dataId);
    SavePrisonData();
}

// Notes when a killed boss returns. This list is separate from BossIds, which records first
// appearances.
void UserDataManager::AddBoss(int dataId, int64_t time) {
    SetReturnTime(bossData.BossDatas, dataId, time);
    SaveBossData();
}

BossData* UserDataManager::GetBossData(int dataId) { return FindById(bossData.BossDatas, dataId); }

// Ends the wait but leaves BossIds alone, so a returning boss still counts as already shown.
void UserDataManager::RemoveBoss(int dataId) {
    RemoveFirstById(bossData.BossDatas, dataId);
    SaveBossData();
}

// An id is entered once; calling again just saves.
void UserDataManager::AddBossId(int dataId) {
    if (!IsGetBossId(dataId)) bossData.BossIds.push_back(dataId);
    SaveBossData();
}

bool UserDataManager::IsGetBossId(int dataId) const {
    return std::find(bossData.BossIds.begin(), bossData.BossIds.end(), dataId) != bossData.BossIds.end();
}

// A one-way mark: it returns to 0 only when the stage's notice record is reset or replaced.
void UserDataManager::SetOilSellNoti() {
    notiData.NotiOilSell = 1;
    SaveNotiData();
}

// Each box id is kept once, so the list does not grow when the same notice is marked again.
void UserDataManager::SetPrisonAdsNoti(int boxId) {
    auto& ids = notiData.NotiPrisonAds;
    if (std::find(ids.begin(), ids.end(), boxId) == ids.end()) ids.push_back(boxId);
    SaveNotiData();
}

// ---------------------------------------------------------------------------
// Shop cooldowns, tutorials, settings
// ---------------------------------------------------------------------------
ShopRvData* UserDataManager::GetShopRvData(RewardType rewardType) {
    // Null means no cooldown is recorded for this reward type. The pointer holds until the list
    // changes.
    for (ShopRvData& d : shopRvData.ShopRvDatas)
        if (d.rewardType == rewardType) return &d;
    return nullptr;
}

// Replaces the time of an existing entry and adds one only if none was found, which keeps one
// entry per reward type.
void UserDataManager::SetShopRvData(RewardType rewardType, int64_t time) {
    bool found = false;
    for (ShopRvData& d : shopRvData.ShopRvDatas) {
        if (d.rewardType != rewardType) continue;
        d.time = time;
        found = true;
    }
    if (!found) shopRvData.ShopRvDatas.push_back({rewardType, time});
    SaveShopRvData();
}

// Without an entry the offer has no cooldown left; a type that is not listed is ignored.
void UserDataManager::RemoveShopRvData(RewardType rewardType) {
    auto& list = shopRvData.ShopRvDatas;
    auto it = std::find_if(list.begin(), list.end(), [&](const ShopRvData& d) { return d.rewardType == rewardType; });
    if (it != list.end()) list.erase(it);
    SaveShopRvData();
}

// A finished tutorial is listed once; marking it again leaves the list as it is.
void UserDataManager::SetTutorial(TutorialType tutorialType) {
    auto& list = tutorialData.TutorialDatas;
    if (std::find(list.begin(), list.end(), tutorialType) == list.end()) list.push_back(tutorialType);
    SaveTutorialData();
}

// This and the setters below share one record, so each writes the other settings along with its
// own. The value is stored as given.
void UserDataManager::SetSoundState(int state) {
    userEtcInfo.soundState = state;
    SaveEtcInfo();
}

void UserDataManager::SetVibState(int state) {
    userEtcInfo.vibState = state;
    SaveEtcInfo();
}

void UserDataManager::SetReviewState(int state) {
    userEtcInfo.reviewState = state;
    SaveEtcInfo();
}

void UserDataManager::SetNotificationState(int state) {
    userEtcInfo.notificationState = state;
    SaveEtcInfo();
}

}  // namespace game
