#include "game/ui/UIPopup_Repair.h"

namespace game {
// PARALLEL-STUB: the owner replaces this file.
void UIPopup_Repair::Refresh() {}
}  // namespace game
