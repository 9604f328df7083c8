/*
 * Keeps one target's health from set-up to death. An InitAbilityInfo call must come first: through
 * Revive it fills the health, clears the dead flag and prepares a hidden explosion. TakeDamage
 * then stores the hit in damage and isPlayer, which ShowDamage and PlayDeathEffect read back, so
 * the three share state rather than arguments. At zero health the death sequence runs once, ending
 * with the explosion and the owner's OnDie. RecoveryHp works separately and reports to the same
 * bars.
 */
#include "game/play/TankHealth.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/camera/CameraController.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyPrison.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/enemy/UIEnemyInfo.h"
#include "game/play/GamePlayManager.h"
#include "game/play/HitFlash.h"
#include "game/play/Player.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIPlayerInfo.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Looks on the same object first, then asks the current stage; the result can be null, so callers
// test it.
Player* OwnerPlayer(const TankHealth& h) {
    if (Player* p = h.GetComponent<Player>()) return p;
    StageManager* sm = StageManager::instance();
    Stage* st = sm ? sm->CurrentStage() : nullptr;
    return st ? st->GetPlayer() : nullptr;
}
}  // namespace

// One unplayed copy at most: a copy prepared earlier and never played is thrown away.
void TankHealth::SetupExplosion() {
    if (engine::GameObject* old = explosionObj_.Get(); old && !old->activeSelf()) engine::Destroy(old);
    explosionObj_.Reset();
    m_ExplosionParticles.Reset();
    m_ExplosionAudio.Reset();
    if (m_ExplosionPrefab.empty()) return;
    // Placed beside the tank, not under it, so switching off the player's object in
    // PlayDeathEffect does not cut the explosion short.
    engine::GameObject* fx = engine::Instantiate(m_ExplosionPrefab, engine::InstantiateOptions::Under(transform()->parent()));
    if (!fx) return;
    fx->SetActive(false);
    explosionObj_.Reset(fx);
    // The copy was just switched off, so the search has to include inactive objects.
    m_ExplosionParticles.Reset(fx->GetComponentInChildren<engine::ParticleSystem>(true));
    m_ExplosionAudio.Reset(fx->GetComponentInChildren<engine::AudioSource>(true));
    // Without a particle system there is nothing to play; do not leave the copy lying around.
    if (!m_ExplosionParticles) engine::Destroy(fx);
}

void TankHealth::Revive(float health, UIEnemyInfo* ui) {
    maxHp = health;
    m_CurrentHealth = maxHp;
    m_Dead = false;
    uiEnemyInfo.Reset(ui);
    SetupExplosion();
}

// The null widget matters: RecoveryHp takes a record without one for the player's.
void TankHealth::InitAbilityInfo_Player(Player* p) { Revive(p ? p->MaxHp() : 0.f, nullptr); }

void TankHealth::InitAbilityInfo_Enemy(EnemyType type, const AbilityInfo& info, UIEnemyInfo* ui) {
    enemyType = type;
    Revive(info.maxHp, ui);
}

// Leaves enemyType alone; PlayDeathEffect reaches the boss through its default branch.
void TankHealth::InitAbilityInfo_Boss(BossType type, const AbilityInfo& info, UIEnemyInfo* ui) {
    bossType = type;
    Revive(info.maxHp, ui);
}

void TankHealth::TakeDamage(float amount, bool hitPlayer) {
    StageManager* sm = StageManager::instance();
    if (sm && sm->stageClear) return;
    if (GamePlayManager::IsInstance() && GamePlayManager::instance()->isDamageOff) return;
    if (IsQuestCamera()) return;

    damage = amount;
    isPlayer = hitPlayer;
    // Health stops at zero while damage keeps the full amount: 50 taken from 30 leaves 0, and the
    // bar is still sent 50.
    m_CurrentHealth = std::max(m_CurrentHealth - amount, 0.f);
    // Must run before m_Dead is set, or the killing hit on an enemy would show no number.
    ShowDamage();

    // m_Dead lets later hits on a wreck through without a second death.
    if (m_CurrentHealth <= 0 && !m_Dead) {
        m_Dead = true;
        if (isPlayer) {
            Stage* stage = sm ? sm->CurrentStage() : nullptr;
            if (stage) stage->PlayerDieShowRevivalPopup();
            if (Player* p = OwnerPlayer(*this)) {
                p->OnCharacterDie();
                p->OnDie();
            }
            if (CameraController* cam = CameraController::instance()) cam->SetCameraType(CameraType::PlayerDie);
        }
        // Comes last because it deactivates the player's object.
        PlayDeathEffect();
    }
}

engine::Vec3 TankHealth::ScreenPointOfOwner() const {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->WorldToScreenPoint(transform()->position()) : engine::Vec3(0);
}

void TankHealth::ShowDamage() {
    UIPlay* hud = UIPlay::instance();
    if (isPlayer) {
        if (hud) hud->MoveAvoidUI(true);
        Player* p = OwnerPlayer(*this);
        // A player already dead gets no face, bar change, flash or number.
        if (p && p->isDie) return;
        if (p) {
            p->SetFace(FaceType::Damage);
            if (UIPlayerInfo* bar = p->uiPlayerInfo.Get()) bar->SetHP(damage);
        }
    } else {
        if (Enemy* e = enemy.Get(); e && !m_Dead) e->SetFace(FaceType::Damage);
        if (m_Dead) return;
        if (UIEnemyInfo* ui = uiEnemyInfo.Get()) ui->SetHP(damage);
    }
    // Every hit that shows its number also flashes what was hit (when its template has one).
    if (HitFlash* flash = GetComponent<HitFlash>()) flash->Flash();
    // The number is rounded down, the bar is not: a hit of 12.7 shows 12.
    if (hud) hud->ShowDamageUI(isPlayer, static_cast<int>(std::floor(damage)), 0, ScreenPointOfOwner());
}

void TankHealth::PlayDeathEffect() {
    engine::GameObject* fx = explosionObj_.Get();
    engine::ParticleSystem* ps = m_ExplosionParticles.Get();
    if (fx && ps) {
        // The copy was made at set-up, so it is moved to where the tank stands now.
        fx->transform()->SetPosition(transform()->position());
        fx->SetActive(true);
        ps->Play();
        if (engine::AudioSource* a = m_ExplosionAudio.Get()) a->Play();
        engine::Destroy(fx, ps->duration);
        // Played: the next set-up prepares a fresh copy and leaves this one to finish.
        explosionObj_.Reset();
        m_ExplosionParticles.Reset();
        m_ExplosionAudio.Reset();
    }
    // The player's OnDie was already called in TakeDamage; the switch below serves the others.
    if (isPlayer) {
        gameObject()->SetActive(false);
        return;
    }
    switch (enemyType) {
        case EnemyType::Prison:
            if (EnemyPrison* p = prison.Get()) p->OnDie();
            break;
        case EnemyType::Vehicle:
            if (EnemyVehicle* v = vehicle.Get()) v->OnDie();
            break;
        default:
            if (Enemy* e = enemy.Get()) e->OnDie();
            if (EnemyBoss* b = enemyBoss.Get()) b->OnDie();
            break;
    }
}

void TankHealth::RecoveryHp(float recovery) {
    if (m_CurrentHealth >= maxHp) return;
    // Capped at maxHp, though the display gets the full amount: 90 of 100 plus 25 gives 100 and
    // shows 25.
    m_CurrentHealth = std::min(maxHp, m_CurrentHealth + recovery);
    // isPlayer cannot be used here, since it only describes the last hit.
    const bool player = !uiEnemyInfo;
    if (player) {
        if (Player* p = OwnerPlayer(*this))
            if (UIPlayerInfo* bar = p->uiPlayerInfo.Get()) bar->SetRecoveryHP(recovery);
    } else {
        uiEnemyInfo->SetRecoveryHP(recovery);
    }
    if (UIPlay* hud = UIPlay::instance()) hud->ShowRecoveryUI(player, recovery, 0, ScreenPointOfOwner());
}

// Relies on the owners' own isDie flags, not on m_Dead; a record with no owner set gives false.
bool TankHealth::BelongsToDeadEnemy() const {
    if (Enemy* e = enemy.Get(); e && e->isDie) return true;
    if (EnemyVehicle* v = vehicle.Get(); v && v->isDie) return true;
    if (EnemyPrison* p = prison.Get(); p && p->isDie) return true;
    // A boss that has not come in yet stands unseen: shots pass it by.
    if (EnemyBoss* b = enemyBoss.Get(); b && (b->isDie || !b->isBossAppear)) return true;
    return false;
}

}  // namespace game
