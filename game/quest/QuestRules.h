#pragma once
// The rules that turn a game event into quest progress, kept apart from the stage so the
// whole table of quest kinds can be checked without a scene.
#include "game/data/GameEnums.h"
#include "game/data/QuestData.h"

#include <optional>
#include <string_view>

namespace game {

class UserDataManager;
struct QuestCompleteData;

namespace QuestRules {

// The progress value a report adds (or, for upgrade and level-up quests, sets) on `quest`:
// levels and buildings are read from the save, other kinds take the reported value.
int CheckValue(const QuestData& quest, int checkGoalLevel, const UserDataManager& ud);

// What the debug "complete quest" button stores: the goal for counted quests, 0 for the
// kinds whose progress is read from the save (they complete only when the level is there).
int TestCompleteValue(const QuestData& quest);

// The kill goal an enemy of this kind counts for; none for kinds without one.
std::optional<QuestGoalType> KillGoal(EnemyType type);

// Kill goals whose targets are the stage's enemies, re-picked by distance every few seconds.
bool IsEnemyKillGoal(QuestGoalType goal);

// Goal names that name a boss ("BossShark"), and whether a boss kind matches one.
bool IsBossGoal(QuestGoalType goal);
bool BossGoalMatches(QuestGoalType goal, std::string_view bossTypeName);

// The building a Build (or the market for SellItem) goal names; None when it names none.
BuildType GoalBuilding(QuestGoalType goal);

// Complete and not yet claimed: its reward waits on the panel.
bool IsClaimable(const QuestCompleteData* record);

// Whether `quest` is the kind `type` / `goal` (null never is).
bool Is(const QuestData* quest, QuestType type, QuestGoalType goal);

}  // namespace QuestRules
}  // namespace game
