#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

// The components of game/ui/ that templates may name.
void RegisterUiTypes() {
    [[maybe_unused]] auto& r = engine::TypeRegistry::Instance();
}

}  // namespace game
