#include "game/ui/UIPopup_Market.h"

namespace game {
// PARALLEL-STUB: the owner replaces this file.
void UIPopup_Market::Refresh() {}
}  // namespace game
