#pragma once
// What lies in a stage or waits to come back there: drops, supply and drop boxes,
// destroyed vehicles, opened prisons, killed bosses and the notices already given.
#include "game/data/DropItemInfo.h"

#include <cstdint>
#include <vector>

namespace game {

struct DropItemData {
    int dataId = 0;  // one more than the highest in the list (1 for the first)
    float posX = 0, posY = 0, posZ = 0;  // rounded to 3 decimals when first stored
    int time = 0;    // play-clock second at which it disappears
    DropItemInfo itemInfo;
};

// "DropItemData_{stage}".
struct DropItemSaveData {
    std::vector<DropItemData> DropItemDatas;
};

struct SupplyBoxInfo {
    int id = 0;
    float respawnTime = 0;  // seconds until the box comes back
    std::vector<DropItemInfo> dropItemInfos;
};

struct SupplyBoxData {
    int dataId = 0;
    float posX = 0, posY = 0, posZ = 0;
    int64_t time = 0;  // wall-clock ticks at which the box comes back
    SupplyBoxInfo boxInfo;
};

// "SupplyBoxData_{stage}": boxes taken and waiting to come back.
struct SupplyBoxSaveData {
    std::vector<SupplyBoxData> SupplyBoxDatas;
};

struct DropBoxInfo {
    int id = 0;            // the same number as the box's dataId
    int dropBoxId = 0;     // box id in the drop-item box table
    float remainTime = 0;  // seconds it stays
};

struct DropBoxData {
    int dataId = 0;  // counting from 100: the first box is 101
    float posX = 0, posY = 0, posZ = 0;
    int64_t time = 0;  // wall-clock ticks at which the box is removed
    DropBoxInfo boxInfo;
};

// "DropBoxData_{stage}".
struct DropBoxSaveData {
    std::vector<DropBoxData> DropBoxDatas;
};

// A destroyed vehicle, an opened prison or a killed boss, and when it comes back.
struct VehicleData {
    int dataId = 0;
    int64_t time = 0;
};
struct PrisonData {
    int dataId = 0;
    int64_t time = 0;
};
struct BossData {
    int dataId = 0;
    int64_t time = 0;
};

// "VehicleData_{stage}".
struct VehicleSaveData {
    std::vector<VehicleData> VehicleDatas;
};

// "PrisonData_{stage}".
struct PrisonSaveData {
    std::vector<PrisonData> PrisonDatas;
};

// "BossData_{stage}": BossIds are bosses whose first appearance has been shown.
struct BossSaveData {
    std::vector<int> BossIds;
    std::vector<BossData> BossDatas;
};

// "NotiData_{stage}": one-time notices already given.
struct NotiSaveData {
    int NotiOilSell = 0;             // 1 once "oil can be sold" has been shown
    std::vector<int> NotiPrisonAds;  // box ids whose rewarded-video notice was shown
};

}  // namespace game
