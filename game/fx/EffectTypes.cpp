#include "game/GameTypes.h"

namespace game {
// PARALLEL-STUB: the owner replaces this file.
void RegisterEffectTypes() {}
}  // namespace game
