#include "game/play/GamePlayManager.h"

#include "engine/scene/Log.h"
#include "engine/time/Time.h"
#include "game/camera/CameraController.h"
#include "game/core/GameManager.h"
#include "game/play/GamePlayInput.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UILobby.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"

#include <algorithm>

namespace game {

void GamePlayManager::Reflect(engine::Fields<GamePlayManager>& f) {
    f("tankRotSpeed", &GamePlayManager::tankRotSpeed)("oilSellGoldAmount", &GamePlayManager::oilSellGoldAmount)(
        "showMoveUITimeFirst", &GamePlayManager::showMoveUITimeFirst)("showMoveUITime", &GamePlayManager::showMoveUITime);
}

void GamePlayManager::Awake() {
    SceneSingleton::Awake();
    if (GamePlayInput* in = GetComponent<GamePlayInput>()) {
        input.Reset(in);
        in->SetCallback([this](engine::Vec3 p) { OnTouchStart(p); }, [this](engine::Vec3 p) { OnTouchMove(p); },
                        [this](engine::Vec3 p) { OnTouchFinish(p); });
    }
}

void GamePlayManager::InitLoad() {
    LoadStage();
    engine::Time::SetTimeScale(1);
    isDamageOff = false;
    startPlay = false;
    GameManager::instance()->Delay(1, [] {
        if (UIManager* ui = UIManager::instance()) ui->ShowInitLoading(false);
    });
}

void GamePlayManager::LoadStage() {
    StageManager* sm = StageManager::instance();
    if (UserDataManager* ud = UserDataManager::instance()) stageNo = ud->PlayStage();
    // Only the upper bound is applied here; the stage manager clamps to at least 1.
    if (sm && stageNo > sm->GetStageCount()) stageNo = sm->GetStageCount();
    if (sm) sm->stageClear = false;
    if (UIManager* ui = UIManager::instance()) ui->InitUI();
    if (sm) sm->LoadStage(stageNo);
    StartCoroutine(StartPlayAfterLoad());
}

// Play starts by itself about one second after every stage load, through the lobby's play
// entry (which does nothing when the play button already started it). A lobby held open for
// review keeps waiting. A scene without a lobby switches the UI and starts play directly.
engine::Routine GamePlayManager::StartPlayAfterLoad() {
    co_await engine::WaitGameTime{1};
    UIManager* ui = UIManager::instance();
    engine::Ref<UILobby> lobby(ui ? ui->GetLobbyUI() : nullptr);
    while (lobby && lobby->holdAutoStart && lobby->IsShown()) co_await engine::NextFrame{};
    ++startPlayCount;
    if (UILobby* l = lobby.Get()) {
        l->OnStartPlay();
        co_return;
    }
    if (ui) ui->StartPlay();
    StartPlay();
}

void GamePlayManager::StartPlay() {
    GameManager::instance()->Delay(0.5f, [self = engine::Ref<GamePlayManager>(this)] {
        GamePlayManager* gm = self.Get();
        if (!gm) return;
        if (GamePlayInput* in = gm->input.Get()) in->start = true;
        StageManager* sm = StageManager::instance();
        if (Stage* stage = sm ? sm->CurrentStage() : nullptr) {
            stage->StartPlay();
            stage->CheckQuest(0, true);
        }
        if (UIPlay* ui = UIPlay::instance()) ui->StartPlay();
        CameraController::instance()->StartPlay([self] {
            if (GamePlayManager* g = self.Get()) g->startPlay = true;
        });
    });
}

void GamePlayManager::DamageOff(bool active) {
    if (active) {
        isDamageOff = true;
        return;
    }
    // Nothing cancels a scheduled clear: a later DamageOff(true) is undone by it.
    GameManager::instance()->Delay(1, [self = engine::Ref<GamePlayManager>(this)] {
        if (GamePlayManager* g = self.Get()) g->isDamageOff = false;
    });
}

void GamePlayManager::LoadStageDebug(int mode) {
    StageManager* sm = StageManager::instance();
    const int count = sm ? sm->GetStageCount() : stageNo;
    if (mode == 1) stageNo = std::min(stageNo + 1, count);
    else if (mode == -1) stageNo = std::max(stageNo - 1, 1);
}

}  // namespace game
