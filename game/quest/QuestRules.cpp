/*
 * Stateless decisions about quests: how much a reported event is worth, which goal an enemy or
 * building belongs to, and whether a reward is waiting. Everything is worked out from the
 * arguments, with the save passed in for levels and standing buildings, so the same input and save
 * give the same answer.
 */
#include "game/quest/QuestRules.h"

#include "engine/scene/EnumNames.h"
#include "game/save/UserDataManager.h"

#include <string>

namespace game::QuestRules {

// What `checkGoalLevel` means depends on the quest kind: a level to compare for Kill, a value
// passed straight through for items and equipment, and ignored for Upgrade and LevelUp.
int CheckValue(const QuestData& quest, int checkGoalLevel, const UserDataManager& ud) {
    switch (quest.QuestType) {
        case QuestType::Upgrade:
            switch (quest.QuestGoalType) {
                case QuestGoalType::Hp: return ud.GetFactoryDataLevel(FactoryUpgradeType::Hp);
                case QuestGoalType::Damage: return ud.GetFactoryDataLevel(FactoryUpgradeType::Damage);
                case QuestGoalType::Speed: return ud.GetFactoryDataLevel(FactoryUpgradeType::Speed);
                case QuestGoalType::Cargo: return ud.GetFactoryDataLevel(FactoryUpgradeType::Cargo);
                case QuestGoalType::Radar: return ud.radarData.level;
                default: return 0;
            }
        // A kill counts as one or nothing. With GoalLevel 3, a level 2 enemy gives 0, and levels 3
        // and 5 both give 1.
        case QuestType::Kill: return checkGoalLevel >= quest.GoalLevel ? 1 : 0;
        case QuestType::Build: {
            // A building that stands completes its quest whatever event reported.
            const BuildType b = GoalBuilding(quest.QuestGoalType);
            // Only these three are looked up in the save, under their enum name. A Repair goal
            // falls through to the reported value.
            if (b == BuildType::Radar || b == BuildType::Market || b == BuildType::Factory)
                return ud.IsBuildingData(engine::EnumName(b)) ? 1 : checkGoalLevel;
            return checkGoalLevel;
        }
        case QuestType::LevelUp:
            return quest.QuestGoalType == QuestGoalType::Soldier ? ud.LevelSoldierCount(quest.GoalLevel) : 0;
        case QuestType::GetItem:
        case QuestType::SellItem:
        case QuestType::Equip: return checkGoalLevel;
        case QuestType::None: return 0;
    }
    return 0;
}

int TestCompleteValue(const QuestData& quest) {
    switch (quest.QuestType) {
        case QuestType::Kill:
        case QuestType::GetItem:
        case QuestType::SellItem: return quest.GoalAmount;
        default: return 0;
    }
}

// The goals returned here are the ones IsEnemyKillGoal lists, so a new enemy kind with its own
// goal has to be added to both.
std::optional<QuestGoalType> KillGoal(EnemyType type) {
    switch (type) {
        case EnemyType::Tank: return QuestGoalType::Tank;
        case EnemyType::FacilityTurret: return QuestGoalType::FacilityTurret;
        case EnemyType::Robot: return QuestGoalType::Robot;
        default: return std::nullopt;
    }
}

bool IsEnemyKillGoal(QuestGoalType goal) {
    return goal == QuestGoalType::Tank || goal == QuestGoalType::FacilityTurret || goal == QuestGoalType::Robot;
}

bool IsBossGoal(QuestGoalType goal) { return std::string(engine::EnumName(goal)).find("Boss") != std::string::npos; }

// Matches by substring: "Shark" is found in "BossShark". The empty check matters because an empty
// string is found in every string and would match any goal.
bool BossGoalMatches(QuestGoalType goal, std::string_view bossTypeName) {
    return !bossTypeName.empty() && std::string(engine::EnumName(goal)).find(bossTypeName) != std::string::npos;
}

BuildType GoalBuilding(QuestGoalType goal) {
    switch (goal) {
        case QuestGoalType::Market: return BuildType::Market;
        case QuestGoalType::Factory: return BuildType::Factory;
        case QuestGoalType::Radar: return BuildType::Radar;
        case QuestGoalType::Repair: return BuildType::Repair;
        default: return BuildType::None;
    }
}

// A null record counts as not claimable, so callers can pass a failed lookup directly.
bool IsClaimable(const QuestCompleteData* record) { return record && record->isComplete && !record->isGetReward; }

bool Is(const QuestData* quest, QuestType type, QuestGoalType goal) {
    return quest && quest->QuestType == type && quest->QuestGoalType == goal;
}

}  // namespace game::QuestRules
