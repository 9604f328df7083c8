#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/data/TableDataManager.h"
#include "game/ui/AddTargetInticatorCanvas.h"
#include "game/ui/PopupDirectory.h"
#include "game/ui/TargetIndicatorInCavas.h"
#include "game/ui/UIListItem_Ability.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UI_ItemDropInfo.h"
#include "game/ui/UI_TankAbilityInfo.h"

#include <set>

namespace game {

namespace {
// For review: the ability list with the first two kinds of timed ability the drop-box
// table grants, so the list shows two rows with their countdowns.
bool OpenTankAbilityInfoSample() {
    UI_TankAbilityInfo* list = UI_TankAbilityInfo::Inst();
    if (!list) return false;
    TableDataManager* tables = TableDataManager::instance();
    if (!tables) return true;
    std::set<TankAbilityType> shown;
    for (auto& [boxId, rows] : tables->DropBoxTableDatas) {
        for (const DropItemBoxTableData& row : rows) {
            if (row.TankAbilityType == TankAbilityType::None || shown.count(row.TankAbilityType)) continue;
            shown.insert(row.TankAbilityType);
            list->AddAbility(&row);
            if (shown.size() == 2) return true;
        }
    }
    return true;
}
}  // namespace

// The in-play HUD's widgets that templates may name.
void RegisterHudTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<UI_ItemDropInfo>("UI_ItemDropInfo");
    r.Register<UI_TankAbilityInfo>("UI_TankAbilityInfo");
    r.Register<UIListItem_Ability>("UIListItem_Ability");
    r.Register<AddTargetInticatorCanvas>("AddTargetInticatorCanvas");
    r.Register<TargetIndicatorInCavas>("TargetIndicatorInCavas");
    PopupDirectory::Register("UI_TankAbilityInfo", OpenTankAbilityInfoSample);
}

}  // namespace game
