#include "game/progression/BuildingScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Joystick.h"
#include "game/data/BuildData.h"
#include "game/data/QuestData.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIPlay.h"

namespace game::BuildingScreen {

Stage* CurrentStage() {
    StageManager* sm = StageManager::IsInstance() ? StageManager::instance() : nullptr;
    return sm ? sm->CurrentStage() : nullptr;
}

void ReleaseAndHideJoystick() {
    UIPlay* play = UIPlay::instance();
    if (engine::ui::Joystick* j = play ? play->Joystick() : nullptr) {
        j->OnPointerUp();
        j->gameObject()->SetActive(false);
    }
}

void ShowJoystick() {
    UIPlay* play = UIPlay::instance();
    if (engine::ui::Joystick* j = play ? play->Joystick() : nullptr) j->gameObject()->SetActive(true);
}

bool Purchase(BuildType type, const BuildData* row, const engine::Ref<engine::GameObject>& buildPage) {
    UserDataManager* ud = UserDataManager::instance();
    if (row && ud->Oil() < row->Price) {
        if (UIGlobal* bar = UIGlobal::instance()) bar->ShowOilNotEnough();
        return false;
    }
    Show(buildPage, false);
    if (type == BuildType::Radar) ud->SetRadarUpgrade();  // building is the radar's first level
    ud->SetBuildingData(type);
    if (row) ud->UseOil(row->Price);
    if (Stage* stage = CurrentStage()) stage->OnBuild();
    ReleaseAndHideJoystick();
    return true;
}

void CheckUpgradeQuest() {
    Stage* stage = CurrentStage();
    if (!stage || !stage->questCurrentData || stage->questCurrentData->QuestType != QuestType::Upgrade) return;
    stage->CheckQuest(0, true);
}

}  // namespace game::BuildingScreen
