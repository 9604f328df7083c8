#include "game/progression/UIPopup_Factory.h"

namespace game {
// PARALLEL-STUB: the owner replaces this file.
void UIPopup_Factory::Refresh() {}
void UIPopup_Factory::AddExp(int) {}
}  // namespace game
