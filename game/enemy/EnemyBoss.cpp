// SKELETON: the boss work replaces this file.
#include "game/enemy/EnemyBoss.h"

namespace game {
void EnemyBoss::InitBoss(const BossInfo& info, int64_t) { bossInfo = info; }
float EnemyBoss::BossAppearTime() { return 0; }
void EnemyBoss::BossIdle() {}
void EnemyBoss::CameraShake() {}
void EnemyBoss::OnDeath() {}
void EnemyBoss::SetTargetPlayer(bool isTargeting) { isTarget = isTargeting; }
void EnemyBoss::OnDie() { isDie = true; }
void EnemyBoss::PlayAni(const std::string&) {}
float EnemyBoss::AniTime(const std::string&) const { return 0; }
bool EnemyBoss::IsPlayFireAni(const std::string&) const { return false; }
std::string EnemyBoss::ClipName(const char* suffix) const { return suffix; }
void EnemyBoss::FixedUpdate() {}
void EnemyBoss::OnDestroy() {}
}  // namespace game
