#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

// The pickups lying on a stage that templates may name.
void RegisterPickupTypes() {
    [[maybe_unused]] auto& r = engine::TypeRegistry::Instance();
}

}  // namespace game
