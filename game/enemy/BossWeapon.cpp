// SKELETON: the boss work replaces this file.
#include "game/enemy/BossWeapon.h"

namespace game {
void BossWeapon::InitEnemy(EnemyBoss*) {}
void BossWeapon::SetTarget(bool) {}
void BossWeapon::OnRespawn() {}
void BossWeapon::CreateBullet() {}
void BossWeapon::CreateBullet(int) {}
void BossWeapon::CreateBulletSkill() {}
void BossWeapon::Update() {}
}  // namespace game
