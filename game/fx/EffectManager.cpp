#include "game/fx/EffectManager.h"

#include "game/fx/Effect.h"

namespace game {
// PARALLEL-STUB: the owner replaces this file.
Effect* EffectManager::GetEffect(EffectType) { return nullptr; }
void EffectManager::ReturnEffect(Effect*) {}
void Effect::StartPlay(bool) {}
}  // namespace game
