#include "game/core/GameManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/scene/Application.h"
#include "game/core/ReduceMotion.h"
#include "game/core/UIMessageProcess.h"
#include "game/play/GamePlayManager.h"
#include "game/save/UserDataManager.h"
#include "game/services/Analytics.h"
#include "game/services/PublisherSettings.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopupManager.h"

namespace game {

bool GameManager::IsChina = false;
bool GameManager::isSandBox = false;

void GameManager::OnGameStart() {
    engine::Log::Info("OnGameStart");
    // The publisher's start hands the remote values their shipped defaults.
    PublisherSettings::ApplyAtLaunch();
    Analytics* analytics = Analytics::instance();
    if (!analytics) return;
    engine::Ref<Analytics> ref(analytics);
    analytics->Initialize(false, [ref] {
        // This runs before the boot scene brings the GameManager, so the wait runs on the
        // analytics object itself: asking for the GameManager here would make a second one.
        if (Analytics* a = ref.Get())
            a->StartCoroutine(delay(0.5f, [ref] {
                if (Analytics* late = ref.Get()) late->InitAttribution([] {});
            }));
    });
}

void GameManager::Start() {
    engine::Application::SetSleepTimeout(engine::Application::kNeverSleep);
    engine::Application::SetTargetFrameRate(60);
}

void GameManager::InitLoadGame() {
    ++initLoadCount;
    engine::Log::Info("InitLoadGame");
    Analytics::SendGameStart();
    if (UIManager* ui = UIManager::instance()) {
        ui->ShowInitLoading(true);
        ui->LoadInit();
    }
    if (GamePlayManager* play = GamePlayManager::instance()) play->InitLoad();
    // Sound switched off in the settings (state 1) holds the audio from the start; state 0
    // leaves it as it is.
    if (UserDataManager* ud = UserDataManager::instance(); ud && ud->GetSoundState() == 1)
        engine::AudioListener::SetPause(true);
    ReduceMotion::Load();
}

engine::Routine GameManager::delay(float time, std::function<void()> action) {
    // checkTime grows by deltaTime x timeScale per frame (deltaTime is already scaled, so
    // the scale counts twice); the action runs on the first frame the sum exceeds `time`.
    co_await engine::WaitGameTime{time};
    action();
}

engine::RoutineHandle GameManager::Delay(float time, std::function<void()> action) {
    return StartCoroutine(delay(time, std::move(action)));
}

void GameManager::OpenRating() {
    UserDataManager* ud = UserDataManager::instance();
    if (!ud || ud->GetReviewState() != 0) return;  // asked once already
    UIManager* ui = UIManager::instance();
    if (UIPopupManager* pm = ui ? ui->GetPopupManager() : nullptr) pm->OpenPopup_Rating();
}

void GameManager::DebugOn() {
    DebugMode = true;
    UIMessage m;
    m.messageID = UIMessageDefine::EnableDebugUI;
    if (UIMessageProcess* bus = UIMessageProcess::instance()) bus->ProcessMessage(m);
}

void GameManager::DebugOff() {
    UIMessage m;
    m.messageID = UIMessageDefine::DisableDebugUI;
    if (UIMessageProcess* bus = UIMessageProcess::instance()) bus->ProcessMessage(m);
    DebugMode = false;
    SkipAds = false;
}

}  // namespace game
