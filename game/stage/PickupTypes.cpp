#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/stage/Item_Drop.h"
#include "game/stage/Item_DropBox.h"
#include "game/stage/Item_SupplyBox.h"
#include "game/stage/StageSupplyBox.h"

namespace game {

// The pickups lying on a stage that templates may name.
void RegisterPickupTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<Item_Drop>("Item_Drop");
    r.Register<Item_DropBox>("Item_DropBox");
    r.Register<Item_SupplyBox>("Item_SupplyBox");
    r.Register<StageSupplyBox>("StageSupplyBox");
}

}  // namespace game
