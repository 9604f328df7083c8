#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/progression/UIListItem_Factory.h"
#include "game/progression/UIPopup_Factory.h"
#include "game/progression/UIPopup_Radar.h"
#include "game/save/UserDataManager.h"
#include "game/ui/PopupDirectory.h"

namespace game {

namespace {

// The built variants are opened for review as a player sees them after building: the
// building is recorded first (and a radar stands at level 1 at least).
bool OpenBuiltFactory() {
    UserDataManager::instance()->SetBuildingData(BuildType::Factory);
    UIPopup_Factory::SetActive(true);
    return UIPopup_Factory::GetInst() != nullptr;
}

bool OpenBuiltRadar() {
    UserDataManager* ud = UserDataManager::instance();
    if (!ud->IsBuildingData("Radar")) {
        if (ud->GetRadarData().level < 1) ud->SetRadarUpgrade();
        ud->SetBuildingData(BuildType::Radar);
    }
    UIPopup_Radar::SetActive(true);
    return UIPopup_Radar::GetInst() != nullptr;
}

template <class T>
bool OpenUnbuilt(const char* building) {
    // A building already standing has no build page to show.
    if (UserDataManager::instance()->IsBuildingData(building)) return false;
    T::SetActive(true);
    return T::GetInst() != nullptr;
}

}  // namespace

// The factory and radar screens that templates name, and their review openers.
void RegisterUpgradeScreenTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<UIPopup_Factory>("UIPopup_Factory");
    r.Register<UIListItem_Factory>("UIListItem_Factory");
    r.Register<UIPopup_Radar>("UIPopup_Radar");

    PopupDirectory::Register("UIPopup_Factory", OpenBuiltFactory);
    PopupDirectory::Register("UIPopup_Factory:Build", [] { return OpenUnbuilt<UIPopup_Factory>("Factory"); });
    PopupDirectory::Register("UIPopup_Radar", OpenBuiltRadar);
    PopupDirectory::Register("UIPopup_Radar:Build", [] { return OpenUnbuilt<UIPopup_Radar>("Radar"); });
}

}  // namespace game
