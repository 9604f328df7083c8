#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

// The components of game/play/ that templates may name.
void RegisterPlayTypes() {
    [[maybe_unused]] auto& r = engine::TypeRegistry::Instance();
}

}  // namespace game
