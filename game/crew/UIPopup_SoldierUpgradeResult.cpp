/*
 * Presents the outcome of a soldier upgrade and settles who holds the slot. SetActive stores
 * copies of the old and new records, and Start looks up their table rows and fills the widgets
 * from them. Start then equips the new soldier if its record in the save is marked as equipped.
 * Ok_OnClick brings the tank screen up to date and closes the popup.
 */
#include "game/crew/UIPopup_SoldierUpgradeResult.h"

#include "engine/scene/EnumNames.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ResourcesManager.h"
#include "game/crew/CrewScreen.h"
#include "game/crew/UIPopup_Tank.h"
#include "game/data/TableDataManager.h"
#include "game/save/UserDataManager.h"
#include "game/ui/ButtonWire.h"

#include <fmt/format.h>

namespace game {

using CrewScreen::SetSprite;
using CrewScreen::SetText;
using CrewScreen::Show;

void UIPopup_SoldierUpgradeResult::Reflect(engine::Fields<UIPopup_SoldierUpgradeResult>& f) {
    using P = UIPopup_SoldierUpgradeResult;
    f("text_Name", &P::text_Name)("text_Level", &P::text_Level)("icon_Soldier", &P::icon_Soldier)(
        "icon_SoldierType", &P::icon_SoldierType)("icon_SoldierGradeBg", &P::icon_SoldierGradeBg)(
        "icon_AbilityTypeA", &P::icon_AbilityTypeA)("text_AbilityTypeA", &P::text_AbilityTypeA)(
        "text_AbilityTypeA_Prev", &P::text_AbilityTypeA_Prev)("text_AbilityTypeA_Next", &P::text_AbilityTypeA_Next)(
        "icon_AbilityTypeB", &P::icon_AbilityTypeB)("text_AbilityTypeB", &P::text_AbilityTypeB)(
        "text_AbilityTypeB_Prev", &P::text_AbilityTypeB_Prev)("text_AbilityTypeB_Next", &P::text_AbilityTypeB_Next)(
        "abilityTypeA", &P::abilityTypeA)("abilityTypeB", &P::abilityTypeB)("btn_Ok", &P::btn_Ok);
}

// Both records must be in place before Start reads them, so they are stored as soon as the popup
// is obtained. With bActive false the two records are ignored and the popup just closes.
void UIPopup_SoldierUpgradeResult::SetActive(bool bActive, const SoldierData& prev, const SoldierData& next) {
    if (!bActive) {
        Close();
        return;
    }
    if (UIPopup_SoldierUpgradeResult* p = Inst()) {
        p->prevSoldierData = prev;
        p->nextSoldierData = next;
    }
}

void UIPopup_SoldierUpgradeResult::Awake() { WireButton(this, btn_Ok.Get(), &UIPopup_SoldierUpgradeResult::Ok_OnClick); }

void UIPopup_SoldierUpgradeResult::Start() {
    const SoldierData& p = prevSoldierData;
    const SoldierData& n = nextSoldierData;
    // The records hold id, level and grade, while names and ability values stand in the table.
    // Either lookup may give null, and the two cases are handled apart.
    prevSoldierTableData = CrewScreen::SoldierRow(p.id, p.level, p.soldierGrade);
    nextSoldierTableData = CrewScreen::SoldierRow(n.id, n.level, n.soldierGrade);
    if (nextSoldierTableData) {
        const SoldierTableData& row = *nextSoldierTableData;
        Show(abilityTypeA, true);
        // The second ability is optional: type None hides its whole group, so the texts and icon
        // still set for it below are not seen.
        Show(abilityTypeB, row.AbilityTypeB != SoldierAbilityType::None);
        SetText(text_Name, row.Name);
        SetText(text_Level, fmt::format("Lv. {}", row.Level));
        // Without a resources manager the icons keep what they had, and the texts are still filled
        // in.
        const ResourcesManager* res = ResourcesManager::IsInstance() ? ResourcesManager::instance() : nullptr;
        if (res) {
            SetSprite(icon_Soldier, res->GetSoldierIcon(row.SoldierType));
            SetSprite(icon_SoldierType, res->GetSoldierTypeIcon(row.SoldierType));
            SetSprite(icon_SoldierGradeBg, res->GetSoldierGradeBgcon(row.SoldierGrade));
            SetSprite(icon_AbilityTypeA, res->GetSoldierAbilityTypeIcon(row.AbilityTypeA));
            SetSprite(icon_AbilityTypeB, res->GetSoldierAbilityTypeIcon(row.AbilityTypeB));
        }
        SetText(text_AbilityTypeA, std::string(engine::EnumName(row.AbilityTypeA)));
        // The new value carries a leading \">\" to read as a step up from the old one beside it: a
        // value that Number prints as 15 appears as >15.
        SetText(text_AbilityTypeA_Next, ">" + CrewScreen::Number(row.AbilityTypeA_Value));
        SetText(text_AbilityTypeB, std::string(engine::EnumName(row.AbilityTypeB)));
        SetText(text_AbilityTypeB_Next, ">" + CrewScreen::Number(row.AbilityTypeB_Value));
        // The old values need the old row. If it is missing, the new soldier is still shown and
        // these two texts stay untouched.
        if (prevSoldierTableData) {
            SetText(text_AbilityTypeA_Prev, CrewScreen::Number(prevSoldierTableData->AbilityTypeA_Value));
            SetText(text_AbilityTypeB_Prev, CrewScreen::Number(prevSoldierTableData->AbilityTypeB_Value));
        }
    }
    // Made from equipped material: it takes the slot of its own type before the material goes.
    UserDataManager* ud = UserDataManager::instance();
    // The record is looked up again by dataId because nextSoldierData is a copy and its equip flag
    // may be out of date. This stands outside the row check, so the soldier is equipped even if
    // its table row was not found.
    if (const SoldierData* made = ud->GetSoldierData(n.dataId); made && made->equip) ud->EquipSoldier(n.dataId);
}

// UIPopup_SoldierUpgrade closes an open tank screen when the upgrade is bought, so it is shown
// again here, before this popup goes.
void UIPopup_SoldierUpgradeResult::Ok_OnClick() {
    UIPopup_Tank::ShowOrRefresh();
    SetActive(false);
}

}  // namespace game
