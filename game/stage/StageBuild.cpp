#include "game/stage/StageBuild.h"

namespace game {
// PARALLEL-STUB: the owner replaces this file.
void StageBuild::Init(bool) {}
void StageBuild::PlayRepairAni() {}
void StageBuild::StopRepairAni() {}
}  // namespace game
