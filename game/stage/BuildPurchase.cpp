/*
 * Sells a building of the current stage for oil. Buy tests the build row and the oil before it
 * changes anything, then saves the building, takes the price and tells the stage.
 */
#include "game/stage/BuildPurchase.h"

#include "engine/scene/EnumNames.h"
#include "engine/scene/Log.h"
#include "game/data/TableDataManager.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIPlay.h"

namespace game {

const BuildData* BuildPurchase::Row(BuildType type) {
    const int stageNo = StageManager::instance()->currentStageNo;
    const BuildData* row = TableDataManager::instance()->GetBuildData(stageNo, type);
    if (!row) engine::Log::Info("BuildData null !!! : stage {} {}", stageNo, engine::EnumName(type));
    return row;
}

BuildPurchase::Result BuildPurchase::Buy(BuildType type, engine::GameObject* buildPage) {
    const BuildData* row = Row(type);
    if (!row) return Result::NoBuildRow;
    UserDataManager* ud = UserDataManager::instance();
    // Oil equal to the price is enough: at a price of 50, 49 is refused and 50 buys.
    if (ud->Oil() < row->Price) {
        if (UIGlobal* bar = UIGlobal::instance()) bar->ShowOilNotEnough();
        return Result::NotEnoughOil;
    }
    if (buildPage) buildPage->SetActive(false);
    // A radar is recorded twice, as an upgrade here and as a building below.
    if (type == BuildType::Radar) ud->SetRadarUpgrade();
    ud->SetBuildingData(type);
    ud->UseOil(row->Price);
    // Called after the building is saved, because the stage reads its buildings again. Without a
    // current stage the purchase still stands.
    if (Stage* stage = StageManager::instance()->CurrentStage()) stage->OnBuild();
    // The finger lets go of the stick, which stays hidden until the construction is over.
    if (UIPlay* hud = UIPlay::instance()) hud->HoldJoystick();
    return Result::Bought;
}

}  // namespace game
