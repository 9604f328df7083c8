/*
 * Looks up the current stage and has it check its quest after an upgrade.
 */
#include "game/progression/BuildingScreen.h"

#include "engine/scene/GameObject.h"
#include "game/data/QuestData.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIPlay.h"

namespace game::BuildingScreen {

Stage* CurrentStage() {
    StageManager* sm = StageManager::IsInstance() ? StageManager::instance() : nullptr;
    return sm ? sm->CurrentStage() : nullptr;
}

// Does nothing without a stage or quest data, or when the current quest is of another type, so
// callers need no check.
void CheckUpgradeQuest() {
    Stage* stage = CurrentStage();
    if (!stage || !stage->questCurrentData || stage->questCurrentData->QuestType != QuestType::Upgrade) return;
    stage->CheckQuest(0, true);
}

}  // namespace game::BuildingScreen
