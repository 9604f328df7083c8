/*
 * Enters three components in the type registry by name; EffectManager looks for the same string
 * "Effect" in template content.
 */
#include "engine/scene/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/fx/Effect.h"
#include "game/fx/EffectManager.h"
#include "game/fx/ShaderControl.h"

namespace game {

void RegisterEffectTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<Effect>("Effect");
    r.Register<EffectManager>("EffectManager");
    r.Register<ShaderControl>("ShaderControl");
}

}  // namespace game
