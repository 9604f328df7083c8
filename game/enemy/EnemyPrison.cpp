// SKELETON: the prison work replaces this file.
#include "game/enemy/EnemyPrison.h"

namespace game {
void EnemyPrison::InitPrison(const PrisonInfo& info, StagePrison*, int64_t) { prisonInfo = info; }
void EnemyPrison::OnDie() { isDie = true; }
void EnemyPrison::LateUpdate() {}
void EnemyPrison::OnDestroy() {}
}  // namespace game
