#include "game/progression/UIPopup_Radar.h"

namespace game {
// PARALLEL-STUB: the owner replaces this file.
void UIPopup_Radar::BuildRadar() {}
}  // namespace game
