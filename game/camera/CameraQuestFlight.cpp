// The camera's flight to a new quest's target and back.
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"
#include "game/camera/CameraController.h"
#include "engine/scene/GameObject.h"
#include "game/data/QuestData.h"
#include "game/enemy/EnemyBoss.h"
#include "game/play/Player.h"
#include "game/quest/QuestRules.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIPlay.h"

namespace game {

namespace {
constexpr float kStartDelay = 1.f;
constexpr float kMaxFlight = 3.5f;  // a target the camera cannot reach still ends the flight

void ShowJoystick(bool on) {
    UIPlay* hud = UIPlay::instance();
    if (engine::ui::Joystick* j = hud ? hud->Joystick() : nullptr) j->gameObject()->SetActive(on);
}
// Starts every boss's entrance, the target's last; returns the target's rise time.
float RevealBosses(EnemyBoss& target) {
    Stage* s = StageManager::IsInstance() ? StageManager::instance()->CurrentStage() : nullptr;
    if (s)
        for (auto& r : s->EnemyBossList())
            if (EnemyBoss* b = r.Get(); b && b->bossInfo.Id != target.bossInfo.Id) b->BossAppearTime();
    return target.BossAppearTime();
}
bool PlayerAlive() {
    Stage* s = StageManager::IsInstance() ? StageManager::instance()->CurrentStage() : nullptr;
    Player* p = s ? s->GetPlayer() : nullptr;
    return p && !p->isDie;
}
}  // namespace

void CameraController::StartQuestFlight(engine::Transform* target, const QuestData& quest) {
    if (!target || questFlight_) return;
    ShowJoystick(false);
    StartCoroutine(QuestFlight(engine::Ref<engine::Transform>(target), QuestRules::IsBossGoal(quest.QuestGoalType)));
}

engine::Routine CameraController::QuestFlight(engine::Ref<engine::Transform> target, bool bossGoal) {
    questFlight_ = true;
    co_await engine::WaitGameTime{kStartDelay};
    SetQuestTarget(target.Get());
    SetCameraType(CameraType::Quest);
    float elapsed = 0;
    while (target && GetQuestTargetDistance() >= 1 && PlayerAlive() && elapsed <= kMaxFlight) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    // A boss quest's camera shows the bosses their entrance: every other boss first, the
    // target last, and the view stays on it while it rises.
    if (EnemyBoss* boss = bossGoal && target ? target->gameObject()->GetComponent<EnemyBoss>() : nullptr) {
        const float rise = RevealBosses(*boss);
        for (float waited = 0; waited <= rise;) {
            co_await engine::NextFrame{};
            const float dt = engine::Time::deltaTime();
            waited += dt;
            elapsed += dt;
        }
    }
    while (elapsed <= questShowTime) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    SetCameraType(CameraType::Stop);
    ShowJoystick(true);
    questFlight_ = false;
}

}  // namespace game
