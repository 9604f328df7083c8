#pragma once
// One quest of a stage's chain ("Table/Table_Quest").
#include "game/data/GameEnums.h"
#include "game/data/TableRowReader.h"

#include <string>

namespace game {

struct QuestData {
    int StageNo = 0;
    int Index = 0;  // order of the quest in its stage's chain
    int Id = 0;  // unique within the stage
    game::QuestType QuestType = game::QuestType::None;
    game::QuestGoalType QuestGoalType = game::QuestGoalType::Hp;
    std::string QuestImage;  // sprite name
    int GoalLevel = 0;
    int GoalAmount = 0;
    game::RewardType RewardType = game::RewardType::None;
    int RewardAmount = 0;
    std::string RewardImage;  // sprite name
    std::string Desc;

    // The file's columns and their rules.
    static void Read(TableRowReader& r, QuestData& d) {
        r.Int("StageNo", d.StageNo);
        r.Int("Index", d.Index);
        r.Int("Id", d.Id);
        r.Enum("QuestType", d.QuestType);
        r.Enum("QuestGoalType", d.QuestGoalType);
        r.Text("QuestImage", d.QuestImage);
        r.Int("GoalLevel", d.GoalLevel);
        r.Int("GoalAmount", d.GoalAmount);
        r.Enum("RewardType", d.RewardType);
        r.Int("RewardAmount", d.RewardAmount);
        r.Text("RewardImage", d.RewardImage);
        r.Text("Desc", d.Desc);
    }
};

}  // namespace game
