// SKELETON: the Boss work replaces this file.
#include "game/stage/StageBoss.h"

namespace game {
void StageBoss::Awake() {}
void StageBoss::Init() {}
}  // namespace game
namespace game { void StageBoss::SpawnBoss(int64_t) {} }
