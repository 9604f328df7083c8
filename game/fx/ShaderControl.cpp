#include "game/fx/ShaderControl.h"

namespace game {
// PARALLEL-STUB: the owner replaces this file.
void ShaderControl::SetRadarLevel() {}
}  // namespace game
