#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ui/UI_ItemDropInfo.h"
#include "game/ui/UI_TankAbilityInfo.h"

namespace game {

// The in-play HUD's widgets that templates may name.
void RegisterHudTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<UI_ItemDropInfo>("UI_ItemDropInfo");
    r.Register<UI_TankAbilityInfo>("UI_TankAbilityInfo");
}

}  // namespace game
