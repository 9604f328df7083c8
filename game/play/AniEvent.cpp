/*
 * Turns animation events into shots and boss state calls on the owner that was set. The
 * constructor binds event names to handlers, and the setters store the owner as a reference that
 * is looked up again at each event. The shot handlers try player, enemy and boss in that order and
 * stop at the first one present, so an earlier owner hides a later one; EndEvent tries the drone
 * last.
 */
#include "game/play/AniEvent.h"

#include "game/enemy/BossWeapon.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBoss.h"
#include "game/play/Player.h"
#include "game/play/PlayerDrone.h"
#include "game/play/TankTurret.h"

namespace game {

// Handlers are known from construction, so the content check sees them on a copy that was
// never activated.
AniEvent::AniEvent() {
    RegisterEvent<TankAniType>("EndEvent", [this](TankAniType t) { EndEvent(t); });
    RegisterEvent("FireEndEvent", [this](int i) { FireEndEvent(i); });
    RegisterEvent<TankAniType>("SkillEndEvent", [this](TankAniType t) { SkillEndEvent(t); });
    RegisterEvent<BossAniType>("BossEndEvent", [this](BossAniType t) { BossEndEvent(t); });
}

void AniEvent::SetPlayerTank(Player* p) { player.Reset(p); }
void AniEvent::SetEnemyTank(Enemy* e) { enemy.Reset(e); }
void AniEvent::SetEnemyBoss(EnemyBoss* b) { enemyBoss.Reset(b); }
void AniEvent::SetPlayerDrone(PlayerDrone* d) { playerDrone.Reset(d); }

void AniEvent::EndEvent(TankAniType type) {
    if (Player* p = player.Get()) {
        if (type == TankAniType::Fire)
            if (TankTurret* t = p->tankTurret.Get()) t->CreateBullet();
        // Returns even when nothing was fired, so an event of another type cannot fall through to
        // the drone's shot below.
        return;
    }
    if (Enemy* e = enemy.Get()) {
        if (type == TankAniType::Fire)
            if (TankTurret* t = e->GetTankTurret()) t->CreateBullet();
        return;
    }
    if (EnemyBoss* b = enemyBoss.Get()) {
        if (type == TankAniType::Fire)
            if (BossWeapon* w = b->GetBossWeapon()) w->CreateBullet();
        return;
    }
    // The drone's only clip event is its shot, whatever type the clip names.
    if (PlayerDrone* d = playerDrone.Get()) d->CreateBullet(0);
}

// The index is passed on unchanged, to a separate turret call for player and enemy. A drone gets
// nothing from this event.
void AniEvent::FireEndEvent(int index) {
    if (Player* p = player.Get()) {
        if (TankTurret* t = p->tankTurret.Get()) t->CreateBullet_Player(index);
        return;
    }
    if (Enemy* e = enemy.Get()) {
        if (TankTurret* t = e->GetTankTurret()) t->CreateBullet_Enemy(index);
        return;
    }
    if (EnemyBoss* b = enemyBoss.Get())
        if (BossWeapon* w = b->GetBossWeapon()) w->CreateBullet(index);
}

// Only a boss answers, and only to Skill; with any other owner the event is dropped.
void AniEvent::SkillEndEvent(TankAniType type) {
    EnemyBoss* b = enemyBoss.Get();
    if (!b || type != TankAniType::Skill) return;
    if (BossWeapon* w = b->GetBossWeapon()) w->CreateBulletSkill();
}

void AniEvent::BossEndEvent(BossAniType type) {
    EnemyBoss* b = enemyBoss.Get();
    if (!b) return;
    // Types without a case are ignored, so a clip may send them without changing the boss.
    switch (type) {
        case BossAniType::Appear: b->BossIdle(); break;
        case BossAniType::Death: b->OnDeath(); break;
        case BossAniType::CameraShake: b->CameraShake(); break;
        default: break;
    }
}

}  // namespace game
