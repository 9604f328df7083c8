#pragma once
// Per-stage progress: tank experience, factory and radar levels, quests and buildings.
#include <string>
#include <vector>

namespace game {

// "TankData_{stage}".
struct TankSaveData {
    int exp = 0;
};

// "FactoryData_{stage}": the level of each factory upgrade.
struct FactorySaveData {
    int hpLevel = 0;
    int damageLevel = 0;
    int fireSpeedLevel = 0;
    int cargoLevel = 0;
    int speedLevel = 0;
};

// "RadarData_{stage}".
struct RadarSaveData {
    int level = 0;
};

struct QuestCompleteData {
    int stage = 0;               // entries carry their stage: one list may hold older stages too
    int id = 0;                  // quest Id in the quest table
    int completeGoalAmount = 0;  // progress towards GoalAmount
    bool isStart = false;
    bool isComplete = false;
    bool isGetReward = false;
};

// "QuestData_{stage}".
struct QuestSaveData {
    std::vector<QuestCompleteData> QuestCompleteDatas;
};

// A building put up in a stage; the name is the BuildType member ("Market", "Factory", ...).
struct StageBuildingData {
    int stage = 0;
    std::string buildingName;
};

// "BuildingData_{stage}".
struct StageBuildingSaveData {
    std::vector<StageBuildingData> StageBuildingDatas;
};

}  // namespace game
