#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

// The components of game/stage/ that templates may name.
void RegisterWorldTypes() {
    [[maybe_unused]] auto& r = engine::TypeRegistry::Instance();
}

}  // namespace game
