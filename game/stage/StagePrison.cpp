// SKELETON: the Prison work replaces this file.
#include "game/stage/StagePrison.h"

namespace game {
void StagePrison::Awake() {}
void StagePrison::Init() {}
}  // namespace game
namespace game { void StagePrison::SpawnPrison(int64_t) {} void StagePrison::SetAbilityInfo() {} }
