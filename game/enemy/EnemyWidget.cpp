/*
 * Creates, places and removes the info widgets of enemies, and times their healing in peace. Build
 * and Release are a pair: the first lists the widget with UIPlay, the second unlists and destroys
 * it, so an owner must release what it built.
 */
#include "game/enemy/EnemyWidget.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "game/core/CommonFunc.h"
#include "game/enemy/UIEnemyInfo.h"
#include "game/play/TankHealth.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"

namespace game {

namespace {
// EnemyLife declares the same two values separately; a change here does not alter those.
constexpr float kPeaceBeforeHealing = 3.f;
constexpr float kHealingInterval = 1.5f;
}  // namespace

UIEnemyInfo* EnemyWidget::Build() {
    UIPlay* play = UIPlay::instance();
    if (!play) return nullptr;
    engine::GameObject* w = engine::Instantiate(play->enemyInfoUI);
    if (!w) return nullptr;
    UIEnemyInfo* ui = w->GetComponent<UIEnemyInfo>();
    if (!ui) {
        // A copy without the component could not be listed or released later, so it is destroyed
        // at once.
        engine::Destroy(w);
        return nullptr;
    }
    play->AddEnemyInfoUI(ui);
    return ui;
}

void EnemyWidget::Release(UIEnemyInfo* ui) {
    if (!ui) return;
    if (UIPlay* play = UIPlay::instance()) play->RemoveEnemyInfoUI(ui);
    engine::Destroy(ui->gameObject());
}

void EnemyWidget::Release(engine::Ref<UIEnemyInfo>& ref) {
    UIEnemyInfo* ui = ref.Get();
    // Emptied first, so the owner no longer holds a widget that is being destroyed; a second call
    // finds null and does nothing.
    ref.Reset();
    Release(ui);
}

bool EnemyWidget::OnScreen(const engine::Vec3& world) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Vec3 p = cam->WorldToScreenPoint(world);
    // Points behind the camera can still project to plausible x and y, so z is tested as well.
    return p.x > 0 && p.y > 0 && p.z > 0 && p.x < engine::Screen::width() && p.y < engine::Screen::height();
}

void EnemyWidget::MoveAbove(UIEnemyInfo* ui, const engine::Vec3& world, float offsetY) {
    engine::Camera* cam = engine::Camera::main();
    UIManager* uim = UIManager::instance();
    if (!ui || !cam || !uim || !uim->canvas) return;
    const engine::Vec2 local = CommonFunc::WorldToUISpace(cam, uim->canvas.Get(), world);
    ui->transform()->SetLocalPosition(engine::Vec3(local.x, local.y + offsetY, 0));
}

void PeaceHealing::Peace(float step, TankHealth* health, float amount) const {
    *startTime += step;
    // Both limits must be exceeded, not just reached. With steps of 0.5 s the heal timer first
    // moves at 3.5 s, and the first heal comes at 5 s, when it reads 2.
    if (*startTime <= kPeaceBeforeHealing) return;
    *tickTime += step;
    if (*tickTime <= kHealingInterval) return;
    *tickTime = 0;
    if (health) health->RecoveryHp(amount);
}

}  // namespace game
