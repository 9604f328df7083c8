#pragma once
// A boss monster. Hidden until the quest camera first shows it; then it appears, stands its
// ground facing the tank while the tank is in range, fires bursts through its weapon, dies,
// drops its items and returns after its respawn time, which is kept on the wall clock so it
// runs on while the game is closed. Clip names are built from the boss kind's name.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/enemy/BossInfo.h"

#include <cstdint>
#include <string>

namespace engine {
class Animation;
}

namespace game {

class AniEvent;
class BossWeapon;
class TankHealth;
class UIEnemyInfo;

class EnemyBoss : public engine::Component {
public:
    engine::Ref<engine::GameObject> boss;  // the visible body
    engine::Ref<engine::Animation> animation;
    engine::Ref<AniEvent> aniEvent;
    bool isDie = false;
    bool isBossAppear = true;  // false while the boss waits for its first appearance
    bool isShakeCamera = false;
    bool isTarget = false;
    engine::Ref<UIEnemyInfo> uiEnemyInfo;
    BossInfo bossInfo;
    engine::Ref<TankHealth> tankHealth;
    engine::Ref<BossWeapon> bossWeapon;
    float remainRespawnTime = 0;
    float recoveryStartTime = 0;
    float recoveryTime = 0;

    static void Reflect(engine::Fields<EnemyBoss>& f) { f("boss", &EnemyBoss::boss); }

    // From the spawn point; spawnTime is the saved return moment in wall-clock ticks (0: none).
    void InitBoss(const BossInfo& info, int64_t spawnTime);
    // The quest camera's first look: starts the appearance and returns the appear clip's
    // length, or 0 when the boss has appeared already.
    float BossAppearTime();
    void BossIdle();
    void CameraShake();
    void OnDeath();
    void SetTargetPlayer(bool isTargeting);
    void OnDie();

    void PlayAni(const std::string& clip);
    float AniTime(const std::string& clip) const;
    bool IsPlayFireAni(const std::string& clip) const;
    // "Boss_{0}_<suffix>" with the kind's member name.
    std::string ClipName(const char* suffix) const;

    bool IsDie() const { return isDie; }
    bool IsBossAppear() const { return isBossAppear; }
    bool IsTarget() const { return isTarget; }
    const BossInfo& GetBossInfo() const { return bossInfo; }
    BossWeapon* GetBossWeapon() const { return bossWeapon.Get(); }
    UIEnemyInfo* GetUIEnemyInfo() const { return uiEnemyInfo.Get(); }

    void FixedUpdate() override;
    // The widget lives on the play screen, not in the stage: it goes with its boss.
    void OnDestroy() override;

private:
    void OnRespawn();
    void InitWidgetAndHealth();
    void PlaceWidget();
    void ShowBody(bool on);
    void ShowBodyLater(float seconds, bool on);
    bool initialised_ = false;
};

}  // namespace game
