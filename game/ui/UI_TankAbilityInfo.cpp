#include "game/ui/UI_TankAbilityInfo.h"

namespace game {

void UI_TankAbilityInfo::Reflect(engine::Fields<UI_TankAbilityInfo>& f) {
    f("listItem_Ability", &UI_TankAbilityInfo::listItem_Ability)("grid", &UI_TankAbilityInfo::grid)(
        "text", &UI_TankAbilityInfo::text);
}

void UI_TankAbilityInfo::Start() { Initialize(); }
void UI_TankAbilityInfo::Initialize() {}
void UI_TankAbilityInfo::AddAbility(const DropItemBoxTableData*) {}
void UI_TankAbilityInfo::RemoveAbility(UIListItem_Ability*) {}
void UI_TankAbilityInfo::ResetAbility() {}

}  // namespace game
