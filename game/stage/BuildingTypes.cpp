#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/play/GamePlayManager.h"
#include "game/save/UserDataManager.h"
#include "game/stage/StageBuild.h"
#include "game/ui/PopupDirectory.h"
#include "game/ui/UIPopup_Market.h"
#include "game/ui/UIPopup_Repair.h"
#include "game/ui/UIPopup_Revival.h"
#include "game/ui/UI_BuildInfo.h"

namespace game {

namespace {

template <class T>
bool Open() {
    T::SetActive(true);
    return T::GetInst() != nullptr;
}

// The market opened for review on its selling page, with some oil to sell.
bool OpenBuiltMarket() {
    UserDataManager* ud = UserDataManager::instance();
    ud->SetBuildingData(BuildType::Market);
    if (ud->Oil() < 25) ud->AddOil(25 - ud->Oil(), true);
    return Open<UIPopup_Market>();
}

}  // namespace

// The buildings and their screens that templates may name, and those screens by name for
// review ("UIPopup_Market" shows the selling page, "UIPopup_Market:Build" the build page).
void RegisterBuildingTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<StageBuild>("StageBuild");
    r.Register<UI_BuildInfo>("UI_BuildInfo");
    r.Register<UIPopup_Market>("UIPopup_Market");
    r.Register<UIPopup_Repair>("UIPopup_Repair");
    r.Register<UIPopup_Revival>("UIPopup_Revival");

    PopupDirectory::Register("UIPopup_Market", OpenBuiltMarket);
    PopupDirectory::Register("UIPopup_Market:Build", Open<UIPopup_Market>);
    PopupDirectory::Register("UIPopup_Repair", Open<UIPopup_Repair>);
    PopupDirectory::Register("UIPopup_Revival", Open<UIPopup_Revival>);
}

}  // namespace game
