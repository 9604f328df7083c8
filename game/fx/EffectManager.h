#pragma once
// Keeps idle copies of the visual effects by type, so that hits, explosions and build dust
// reuse objects instead of building them during play.
#include "game/core/SceneSingleton.h"
#include "game/data/GameEnums.h"

namespace game {

class Effect;

class EffectManager : public SceneSingleton<EffectManager> {
public:
    // A shown copy of that type's effect, or null when the pool has no such type.
    Effect* GetEffect(EffectType type);
    void ReturnEffect(Effect* effect);
};

}  // namespace game
