#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/crew/UIListItem_Soldier.h"
#include "game/crew/UIPopup_SoldierUpgrade.h"
#include "game/crew/UIPopup_SoldierUpgradeResult.h"
#include "game/crew/UIPopup_SoliderInfo.h"
#include "game/crew/UIPopup_Tank.h"
#include "game/crew/CrewScreen.h"
#include "game/save/UserDataManager.h"
#include "game/ui/PopupDirectory.h"

namespace game {

namespace {

// A crew to look at when a screen is opened for review on a save without one: a driver in
// the first slot, three gunners of one grade (merge material), a medic and a drone rider,
// and badges for a level-up. A save that already has soldiers is left as it is.
void SampleCrew() {
    UserDataManager* ud = UserDataManager::instance();
    if (!ud->soldierData.SoldierDatas.empty()) return;
    const int first = ud->NextSoldierDataId();
    ud->SetNewSoldierData(101, SoldierGrade::Normal);
    ud->SetNewSoldierData(201, SoldierGrade::Normal);
    ud->SetNewSoldierData(201, SoldierGrade::Normal);
    ud->SetNewSoldierData(201, SoldierGrade::Normal);
    ud->SetNewSoldierData(401, SoldierGrade::Elite);
    ud->SetNewSoldierData(601, SoldierGrade::Normal);
    ud->LevelUpSoldier(first + 1);
    ud->LevelUpSoldier(first + 1);
    ud->EquipSoldier(first);
    ud->EquipSoldier(first + 5);
    if (ud->Badge() < 20) ud->SetItemData_Badge(20 - ud->Badge());
    CrewScreen::RecomputeCrewStats();
}

template <class T>
bool Open() {
    T::SetActive(true);
    return T::GetInst() != nullptr;
}

bool OpenInfo() {
    SampleCrew();
    const auto& owned = UserDataManager::instance()->soldierData.SoldierDatas;
    if (owned.empty()) return false;
    UIPopup_SoliderInfo::SetActive(true, owned.front().dataId);
    return UIPopup_SoliderInfo::GetInst() != nullptr;
}

bool OpenResult() {
    SampleCrew();
    const auto& owned = UserDataManager::instance()->soldierData.SoldierDatas;
    if (owned.empty()) return false;
    // A look at the page only: the save keeps its crew, nothing is merged.
    SoldierData prev = owned.front();
    SoldierData next = prev;
    next.soldierGrade = prev.soldierGrade + 1;
    next.equip = false;
    next.dataId = 0;
    UIPopup_SoldierUpgradeResult::SetActive(true, prev, next);
    return UIPopup_SoldierUpgradeResult::GetInst() != nullptr;
}

}  // namespace

// The crew screens that templates name, and their review openers. "UIPopup_Tank" opens the
// screen on the save as it is (the bottom menu's tank tab opens it by that name too);
// "UIPopup_Tank:Crew" and the soldier screens first give an empty save a sample crew.
void RegisterCrewTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<UIListItem_Soldier>("UIListItem_Soldier");
    r.Register<UIPopup_Tank>("UIPopup_Tank");
    r.Register<UIPopup_SoliderInfo>("UIPopup_SoliderInfo");
    r.Register<UIPopup_SoldierUpgrade>("UIPopup_SoldierUpgrade");
    r.Register<UIPopup_SoldierUpgradeResult>("UIPopup_SoldierUpgradeResult");

    PopupDirectory::Register("UIPopup_Tank", Open<UIPopup_Tank>);
    PopupDirectory::Register("UIPopup_Tank:Crew", [] {
        SampleCrew();
        return Open<UIPopup_Tank>();
    });
    PopupDirectory::Register("UIPopup_SoliderInfo", OpenInfo);
    PopupDirectory::Register("UIPopup_SoldierUpgrade", [] {
        SampleCrew();
        return Open<UIPopup_SoldierUpgrade>();
    });
    PopupDirectory::Register("UIPopup_SoldierUpgradeResult", OpenResult);
}

}  // namespace game
