#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/quest/UI_QuestInfo.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/PopupDirectory.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIPopup_WorldMap.h"
#include "game/ui/UI_StageClear.h"
#include "game/ui/stagelist/UIPlayCarList.h"
#include "game/ui/stagelist/UIPopup_StageList.h"
#include "game/ui/stagelist/UIStageProgress.h"

namespace game {

namespace {

// The map as the HUD's map button opens it during play.
bool OpenMapInPlay() {
    UIPlay* hud = UIPlay::instance();
    if (!hud) return false;
    hud->Map_OnClick();
    return UIPopup_WorldMap::GetInst() != nullptr;
}

// The map as the stage-clear screen opens it: the stage just played is cleared (the last
// one when `lastStage`).
bool OpenMapCleared(bool lastStage) {
    StageManager* sm = StageManager::instance();
    if (!sm) return false;
    if (lastStage) sm->currentStageNo = sm->GetStageCount();
    sm->stageClear = true;
    UIPopup_WorldMap::SetActive(true);
    return UIPopup_WorldMap::GetInst() != nullptr;
}

// The screen over the play screens as the clear sequence leaves them: the stage cleared,
// the HUD reset, the quest panel and the bar put away.
bool OpenStageClear() {
    StageManager* sm = StageManager::instance();
    if (!sm) return false;
    sm->stageClear = true;
    if (UIPlay* hud = UIPlay::instance()) hud->InitUI();
    UI_QuestInfo::SetActive(false);
    if (UIGlobal* bar = UIGlobal::instance()) bar->gameObject()->SetActive(false);
    UI_StageClear::SetActive(true);
    return UI_StageClear::GetInst() != nullptr;
}

}  // namespace

// The stage-clear screen, the world map and the stage-list widgets that templates may name,
// and the two screens by name for review.
void RegisterStageScreenTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<UI_StageClear>("UI_StageClear");
    r.Register<UIPopup_WorldMap>("UIPopup_WorldMap");
    r.Register<UIPopup_StageList>("UIPopup_StageList");
    r.Register<UI_ItemStageGroup>("UI_ItemStageGroup");
    r.Register<UI_ItemStage>("UI_ItemStage");
    r.Register<UIScrollViewStageProgress>("UIScrollViewStageProgress");
    r.Register<UIStageStep>("UIStageStep");
    r.Register<UIStageStepInfo>("UIStageStepInfo");
    r.Register<UIScrollViewPlayCarList>("UIScrollViewPlayCarList");
    r.Register<UIStageCar>("UIStageCar");

    PopupDirectory::Register("UI_StageClear", OpenStageClear);
    PopupDirectory::Register("UIPopup_WorldMap", OpenMapInPlay);
    PopupDirectory::Register("UIPopup_WorldMap:Cleared", [] { return OpenMapCleared(false); });
    PopupDirectory::Register("UIPopup_WorldMap:AllCleared", [] { return OpenMapCleared(true); });
}

}  // namespace game
