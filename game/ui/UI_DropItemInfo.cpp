/*
 * Writes the given amount into its text through a plain format, and does nothing when no text is
 * set.
 */
#include "game/ui/UI_DropItemInfo.h"

#include "engine/ui/Text.h"

namespace game {

void UI_DropItemInfo::Reflect(engine::Fields<UI_DropItemInfo>& f) { f("text_Amount", &UI_DropItemInfo::text_Amount); }

void UI_DropItemInfo::SetInfo(int amount) {
    if (engine::ui::Text* t = text_Amount.Get()) t->SetText(engine::ui::Text::Format("{0}", amount));
}

}  // namespace game
