#pragma once
// What the crew screens share: the stage and tank they change, the stats refresh after a
// soldier moves, and small setters that skip parts a template left out.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "game/data/GameEnums.h"

#include <string>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class Stage;
class UIListItem_Soldier;
struct SoldierTableData;

namespace CrewScreen {

// The stage being played, or null between stages.
Stage* CurrentStage();
// The stage's summed soldier bonus for one ability (0 without a stage).
float SoldierBonus(SoldierAbilityType type);
// Re-sums the equipped soldiers' abilities and gives the tank its new values.
void RecomputeCrewStats();
// Reports to the stage's current quest when it is of that type and goal.
void ReportQuest(QuestType type, QuestGoalType goal, int amount);
// The table row of an owned soldier; logs the missing row (id, level, grade) and answers null.
const SoldierTableData* SoldierRow(int id, int level, int grade, const char* what = "soldierTableData");

void Show(const engine::Ref<engine::GameObject>& r, bool on);
void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& s);
void SetSprite(const engine::Ref<engine::ui::Image>& i, const std::string& path);
// A soldier card made from the screen's item template under `parent`, named `name`; null
// (logged) when the template carries no card.
UIListItem_Soldier* MakeSoldierItem(const engine::TemplateRef& tpl, engine::Transform* parent, const std::string& name);
// Hides and destroys the card the handle names, and empties the handle.
void DestroySoldierItem(engine::Ref<UIListItem_Soldier>& item);
// A number as the tables write it: no trailing zeros ("0.3", "12").
std::string Number(float v);

}  // namespace CrewScreen
}  // namespace game
