#pragma once
// Keeps the whole player state in memory as save records and writes a record to the
// preference store as soon as it changes (no batching, no dirty flag).
//
// Keys: the whole-game records have fixed keys; the per-stage ones end in the play stage
// number at the moment of each read or write ("TankData_3" is stage 3's tank). "GameData"
// is encrypted (GameDataCipher); everything else is plain JSON (SaveJson).
//
// A stored record that cannot be read (bad Base64, wrong key, broken JSON) is copied under
// a backup key (BackupKey), reported as an error naming the key, treated as absent and
// written afresh; the rest of the save loads as usual. A record that reads but holds
// members of the wrong kind or values out of range (a stage or level the tables do not
// have) keeps its good members, the bad ones defaulted or clamped, and is written back
// mended, its text as found kept under the backup key.
#include "game/core/SceneSingleton.h"
#include "game/save/ProgressSaveData.h"
#include "game/save/ShopRvSaveData.h"
#include "game/save/SoldierSaveData.h"
#include "game/save/StageObjectSaveData.h"
#include "game/save/UserSaveData.h"

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PreferenceStore;
}

namespace game {

class UserDataManager : public SceneSingleton<UserDataManager> {
public:
    // Preference keys. Per-stage ones take the stage number after the underscore.
    static constexpr const char* kGameData = "GameData";
    static constexpr const char* kEtcUserInfo = "EtcUserInfo";
    static constexpr const char* kGamePlayTime = "GamePlayTime";
    static constexpr const char* kTutorialData = "TutorialData";
    static constexpr const char* kUserItemData = "UserItemData";
    static constexpr const char* kSoldierData = "SoldierData";
    static constexpr const char* kSoldierSlotData = "SoldierSlotData";
    static constexpr const char* kShopRvData = "ShopRvData";
    static constexpr const char* kOldFactoryData = "FactoryData";  // before records were per stage
    static constexpr const char* kOldRadarData = "RadarData";

    // The notices (PlayerNotice) the player gets about the save file itself.
    static constexpr const char* kNoticeSaveRecovered =
        "The save file was damaged. It has been set aside and the progress that could be read was restored.";
    static constexpr const char* kNoticeSaveLost =
        "The save file was damaged and nothing could be read from it. It has been set aside; a new save begins.";
    static constexpr const char* kNoticeCannotSave =
        "Progress cannot be saved (the disk is full or the data folder cannot be written). Play goes on, but this "
        "session's progress is lost when the game closes.";

    // --- records ---
    UserSaveData userData;
    UserEtcInfo userEtcInfo;
    GamePlayTime gamePlayTime;
    TutorialSaveData tutorialData;
    TankSaveData tankData;
    FactorySaveData factoryData;
    RadarSaveData radarData;
    UserItemData userItemData;
    QuestSaveData questData;
    StageBuildingSaveData buildingData;
    SoldierSaveData soldierData;
    SoldierSlotSaveData soldierSlotData;
    // Not saved: the soldier the info screen sent to the tank screen to pick a slot for
    // (0 for none), and the slot whose equip effect the tank screen plays next.
    int equipWaitSoldierId = 0;
    SoldierSlotType equipSlotType = SoldierSlotType::None;
    DropItemSaveData dropItemData;
    SupplyBoxSaveData supplyBoxData;
    DropBoxSaveData dropBoxData;
    VehicleSaveData vehicleData;
    NotiSaveData notiData;
    PrisonSaveData prisonData;
    BossSaveData bossData;
    ShopRvSaveData shopRvData;

    // Mirror of the five levels of factoryData, refreshed whenever that record changes.
    std::map<FactoryUpgradeType, int> FactoryUpgradeLevel;

    // The quest reports that go through the stage (its analytics events): the stage
    // connects these when it starts. Unset, the reports are dropped.
    std::function<void(int stageNo, int questId)> onQuestStart;
    std::function<void(int stageNo, int questId)> onQuestComplete;

    void Init() override;
    void OnDestroy() override;

    // --- loading ---
    // Boot load of every record, then `action`.
    void Load(std::function<void()> action) override;
    void LoadDatas();
    // The stage switch, after the next play stage has been saved.
    void LoadStageData();

    // --- keys ---
    std::string StageKey(std::string_view prefix) const;  // "TankData" -> "TankData_<playStage>"
    // Where a record that cannot be read is kept: "<key>.bad", or "<key>.bad.N" when an
    // earlier, different bad text already sits there.
    static std::string BackupKey(std::string_view key, int n);

    // --- record writes ---
    void Save();
    void SaveEtcInfo();
    void SaveGamePlayTime(int playTime);
    void SaveTutorialData();
    void SaveTankData();
    void SaveFactoryData();
    void SaveRadarData();
    void SaveUserItemData();
    void SaveQuestData();
    void SaveBuildingData();
    void SaveSoldierData();
    void SaveSoldierSlotData();
    void SaveDropItemData();
    void SaveSupplyBoxData();
    void SaveDropBoxData();
    void SaveVehicleData();
    void SaveNotiData();
    void SavePrisonData();
    void SaveBossData();
    void SaveShopRvData();

    // --- debug resets (no caller in the game) ---
    void ResetAllData();
    void ResetStageData();

    // --- stage ---
    int PlayStage() const { return userData.playStage; }
    int StageLoop() const { return userData.stageLoop; }
    void SaveStage(int stageNo);
    void IncStageLoop();
    // A new round after the last stage: the per-stage records of stages 1..stageCount are
    // deleted from the store and emptied in memory, so that each stage starts as new when
    // the round reaches it. Whole-game records (gems, keys, soldiers, tutorials) stay.
    void ForgetStageRecords(int stageCount);
    void SetPlayStageNo_Test(int testStageNo);  // memory only

    // --- currencies (never clamped: callers check the balance first) ---
    int Gold() const { return userData.gold; }
    int Oil() const { return userData.oil; }
    int Gem() const { return userData.gem; }
    int Key() const { return userItemData.key; }
    int Badge() const { return userItemData.badge; }
    void AddGold(int gold, bool refresh = true);
    void UseGold(int useGold);
    void AddGem(int gem, bool refresh = true);
    void UseGem(int useGem);
    void AddOil(int oil, bool refresh = true);
    void UseOil(int oil);
    void UseOil(int sellCount, int addGoldCount);  // selling oil at the market: one write
    void SetItemData_Key(int getCount);
    void UseKey(int useCount);
    void SetItemData_Badge(int getCount);
    void UseBadge(int useCount);

    // --- tank, factory, radar ---
    TankSaveData& TankData() { return tankData; }
    FactorySaveData& FactoryData() { return factoryData; }
    RadarSaveData& RadarData() { return radarData; }
    void AddTankExp(int addExp, bool test = false);
    void SetFactoryUpgrade(FactoryUpgradeType upgradeType);
    int GetFactoryDataLevel(FactoryUpgradeType upgradeType) const;
    void SetRadarUpgrade();
    RadarSaveData& GetRadarData() { return radarData; }
    void RefreshFactoryUpgradeLevel();

    // --- quests (entries matched by stage and id) ---
    QuestCompleteData* GetQuestCompleteData(int stageNo, int id);
    void SetCurrentQuestCompleteData(int stageNo, int id, int amount);
    bool IsCompleteQuest(int stageNo, int id) const;
    bool IsGetRewardQuest(int stageNo, int id) const;
    void GetQuestReward(int stageNo, int id);
    int QuestCompleteCount(int stageNo) const;
    void SetTestQuest(int stageNo, int questId);

    // --- buildings ---
    void SetBuildingData(BuildType buildType);
    bool IsBuildingData(std::string_view name) const;

    // --- soldiers and slots ---
    SoldierData* GetSoldierData(int dataId);
    bool IsSoldierData(int dataId) const;
    int NextSoldierDataId() const;
    void SetNewSoldierData(int id, SoldierGrade grade);
    void SetNewUpgradeSoldierData(const SoldierData* prevSoldierData, int id, int level, SoldierGrade grade, bool isEquip);
    void LevelUpSoldier(int dataId);
    void UpgradeSoldier(const std::vector<int>& dataIds);
    int LevelSoldierCount(int level) const;
    bool IsEquipSoldierType(SoldierType soldierType) const;
    int SlotOpenCount() const;
    SoldierSlotData* GetSoliderSlotData(const SoldierData& data);
    void EquipSoldier(int dataId);
    void UnEquipSoldier(int dataId);
    bool IsOpenSlot(SoldierSlotType slotType) const;
    void OpenSlot(SoldierSlotType slotType);

    // --- stage objects ---
    void AddDropItem(int dataId, float pos_x, float pos_y, float pos_z, const DropItemInfo& itemInfo, int time);
    DropItemData* GetDropItemData(int dataId);
    void RemoveDropItem(int dataId);
    void RemoveDropItem(int dataId, int amount);
    int GetDropItemLastId() const;
    void AddSupplyBox(int dataId, float pos_x, float pos_y, float pos_z, const SupplyBoxInfo& boxInfo, int64_t time);
    SupplyBoxData* GetSupplyBoxData(int dataId);
    void RemoveSupplyBox(int dataId);
    int GetSupplyBoxLastId() const;
    void AddDropBox(int dataId, float pos_x, float pos_y, float pos_z, const DropBoxInfo& boxInfo, int64_t time);
    DropBoxData* GetDropBoxData(int dataId);
    void RemoveDropBox(int dataId);
    int GetDropBoxLastId() const;
    void AddVehicle(int dataId, int64_t time);
    VehicleData* GetVehicleData(int dataId);
    void RemoveVehicle(int dataId);
    void AddPrison(int dataId, int64_t time);
    PrisonData* GetPrisonData(int dataId);
    void RemovePrison(int dataId);
    void AddBoss(int dataId, int64_t time);
    BossData* GetBossData(int dataId);
    void RemoveBoss(int dataId);
    void AddBossId(int dataId);
    bool IsGetBossId(int dataId) const;
    void SetOilSellNoti();
    void SetPrisonAdsNoti(int boxId);

    // --- shop cooldowns, tutorials, settings ---
    ShopRvData* GetShopRvData(RewardType rewardType);
    void SetShopRvData(RewardType rewardType, int64_t time);
    void RemoveShopRvData(RewardType rewardType);
    void SetTutorial(TutorialType tutorialType);
    int GetSoundState() const { return userEtcInfo.soundState; }
    void SetSoundState(int state);
    int GetVibState() const { return userEtcInfo.vibState; }
    void SetVibState(int state);
    int GetReviewState() const { return userEtcInfo.reviewState; }
    void SetReviewState(int state);
    int GetNotificationState() const { return userEtcInfo.notificationState; }
    void SetNotificationState(int state);

private:
    enum class Read { Absent, Loaded };
    static engine::PreferenceStore& Store();
    // Reads `key` into `into`; a text that does not parse is backed up and counts as absent.
    // Members of the wrong kind keep their defaults; the record is then written mended
    // (and an unreadable one written afresh) unless `writeFresh` is false (older keys).
    template <class T> Read ReadRecord(const std::string& key, T& into, bool writeFresh = true);
    template <class T> void Write(const std::string& key, const T& record);
    // Keeps `text` under a backup key and reports it; never overwrites an earlier backup.
    // `mended`: the record was loaded with some values put right, rather than dropped.
    std::string KeepBadRecord(const std::string& key, const std::string& text, const std::string& why, bool mended);
    // Saved levels are held to the table's levels of the play stage (out of range: the
    // text is kept aside, logged, the level clamped); true when something was clamped.
    bool ClampToLevels(const std::string& key, const char* member, int& level, std::optional<std::pair<int, int>> range);
    bool ClampRadarLevel(const std::string& key);
    bool ClampFactoryLevels(const std::string& key);
    // The number of stages shipped; 0 when no stage list is loaded (nothing to hold to).
    static int LastStageNo();
    // Turns what the preference store reports (damage mended, saving impossible) into
    // player notices.
    void ReportStoreProblems();
    void LoadGameData();
    void LoadTank();
    void LoadFactory();
    void LoadRadar();
    void LoadUserItem();
    void LoadQuest();
    void LoadSoldierSlot();
    // Appends an entry for every quest of the play stage that has none; true if any was added.
    bool AddMissingQuests();
    // Names, once, saved quest entries that the quest table does not have.
    void ReportUnknownQuests();
    void ConnectTableState();
};

}  // namespace game
