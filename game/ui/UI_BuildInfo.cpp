/*
 * Looks up the build row of a type and writes the type's enum name and the row's price into two
 * labels, skipping a label that is unset.
 */
#include "game/ui/UI_BuildInfo.h"

#include "engine/scene/EnumNames.h"
#include "engine/ui/Text.h"
#include "game/data/BuildData.h"
#include "game/stage/BuildPurchase.h"

namespace game {

void UI_BuildInfo::Reflect(engine::Fields<UI_BuildInfo>& f) {
    f("text_Name", &UI_BuildInfo::text_Name)("text_Count", &UI_BuildInfo::text_Count);
}

void UI_BuildInfo::SetInfo(BuildType type) {
    const BuildData* row = BuildPurchase::Row(type);  // logs a missing row
    if (!row) return;
    if (engine::ui::Text* t = text_Name.Get()) t->SetText(engine::ui::Text::Format("{0}", engine::EnumName(type)));
    // Despite its name, text_Count receives the price.
    if (engine::ui::Text* t = text_Count.Get()) t->SetText(engine::ui::Text::Format("{0}", row->Price));
}

}  // namespace game
