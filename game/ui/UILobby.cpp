/*
 * Binds the lobby's buttons to their handlers, starts play and runs the debug panel. Awake sets
 * what is visible, subscribes to the UI messages and wires the buttons; OnDestroy ends the
 * subscription. Starting play goes through the UI manager, which hides its lobby layer, and then
 * through the play manager. Messages open and close the debug panel, whose buttons act on the play
 * manager and the game manager or just swap their own markers.
 */
#include "game/ui/UILobby.h"

#include "engine/anim/Animation.h"
#include "engine/scene/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/play/GamePlayManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopupManager.h"

namespace game {

namespace {
// An unset or destroyed object is skipped, so a layout may leave out any object passed here.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

void UILobby::Reflect(engine::Fields<UILobby>& f) {
    f("startPlayButton", &UILobby::startPlayButton)("progressInfo", &UILobby::progressInfo)(
        "StuffNotify", &UILobby::StuffNotify)("characterIcon", &UILobby::characterIcon)("buttonStuff", &UILobby::buttonStuff)(
        "stuffIcon", &UILobby::stuffIcon)("debugUI", &UILobby::debugUI)("debugColor01Active", &UILobby::debugColor01Active)(
        "debugColor02Active", &UILobby::debugColor02Active)("debugButtonPlayUIOff", &UILobby::debugButtonPlayUIOff)(
        "debugButtonPlayUIOn", &UILobby::debugButtonPlayUIOn)("debugButtonPrevStage", &UILobby::debugButtonPrevStage)(
        "debugButtonNextStage", &UILobby::debugButtonNextStage)("debugButtonOff", &UILobby::debugButtonOff)(
        "debugButtonAds", &UILobby::debugButtonAds)("debugButtonColor01", &UILobby::debugButtonColor01)(
        "debugButtonColor02", &UILobby::debugButtonColor02)("debugButtonSetting", &UILobby::debugButtonSetting)(
        "StageInfoText", &UILobby::StageInfoText)("adsActive", &UILobby::adsActive);
}

// The listener holds a handle instead of `this`, since a button may outlive the lobby; a press
// then finds null and does nothing. An object without a Button component is left unwired.
void UILobby::Wire(const engine::Ref<engine::GameObject>& button, void (UILobby::*handler)()) {
    engine::GameObject* go = button.Get();
    auto* b = go ? go->GetComponent<engine::ui::Button>() : nullptr;
    if (!b) return;
    b->AddListener([self = engine::Ref<UILobby>(this), handler] {
        if (UILobby* l = self.Get()) (l->*handler)();
    });
}

void UILobby::Awake() {
    stuffNotifyShow = false;
    Show(StuffNotify, false);
    Show(debugUI, false);
    // OnDestroy must name the same object and method to take this listener out again.
    UIMessageProcess::instance()->AddListener(UIMessageProcess::OnMessage(this, &UILobby::OnMessage));
    Show(debugColor01Active, true);
    Show(debugColor02Active, false);
    Show(debugButtonPlayUIOff, true);
    Show(debugButtonPlayUIOn, false);

    Wire(startPlayButton, &UILobby::OnStartPlay);
    Wire(debugButtonPrevStage, &UILobby::OnPrevStage);
    Wire(debugButtonNextStage, &UILobby::OnNextStage);
    Wire(debugButtonOff, &UILobby::OnDebugOff);
    Wire(debugButtonAds, &UILobby::OnAdsActive);
    Wire(debugButtonColor01, &UILobby::OnSetColor01);
    Wire(debugButtonColor02, &UILobby::OnSetColor02);
    Wire(debugButtonPlayUIOff, &UILobby::OnPlayUIHide);
    Wire(debugButtonPlayUIOn, &UILobby::OnPlayUIShow);
    Wire(debugButtonSetting, &UILobby::OnSetting);
}

void UILobby::OnDestroy() {
    // The message process may be gone before the lobby when the scene is torn down, so it is asked
    // for before it is used.
    if (UIMessageProcess::IsInstance())
        UIMessageProcess::instance()->RemoveListener(UIMessageProcess::OnMessage(this, &UILobby::OnMessage));
}

void UILobby::OnStartPlay() {
    // A press and the automatic call can both arrive for one stage load; only the first,
    // while the lobby is still up, starts play.
    if (!IsShown()) return;
    ++playStartCount;
    engine::Log::Info("lobby: play starts");
    // The hold lasts for one start only; the next stage load may start by itself again.
    holdAutoStart = false;
    // The UI goes first: it hides the lobby, so a second request that arrives while the play
    // manager is starting is already turned away by IsShown.
    if (UIManager* ui = UIManager::instance()) ui->StartPlay();
    if (GamePlayManager* gm = GamePlayManager::instance()) gm->StartPlay();
}

void UILobby::OnSetting() {
    UIManager* ui = UIManager::instance();
    if (UIPopupManager* pm = ui ? ui->GetPopupManager() : nullptr) pm->OpenPopup_Setting();
}

// Act 2, stage 5 is written as "2_5".
void UILobby::SetStageInfo(int actNo, int stageNo) {
    if (engine::ui::Text* t = StageInfoText.Get()) t->SetText(std::to_string(actNo) + "_" + std::to_string(stageNo));
}

// Puts the icon on its idle clip whatever stuffNotifyShow holds; without an icon or an Animation
// nothing happens.
void UILobby::CheckCharacterNotify() {
    engine::GameObject* icon = characterIcon.Get();
    if (auto* ani = icon ? icon->GetComponent<engine::Animation>() : nullptr) ani->Play("UI_BackPack_Idle_01");
}

// Opening the panel also puts the play UI pair back to its first state, so a choice made before it
// was closed is not carried over. Messages with other IDs are ignored.
void UILobby::OnMessage(UIMessage message) {
    if (message.messageID == UIMessageDefine::EnableDebugUI) {
        Show(debugUI, true);
        Show(debugButtonPlayUIOff, true);
        Show(debugButtonPlayUIOn, false);
    } else if (message.messageID == UIMessageDefine::DisableDebugUI) {
        Show(debugUI, false);
    }
}

void UILobby::OnPrevStage() {
    if (GamePlayManager* gm = GamePlayManager::instance()) gm->LoadStageDebug(-1);
}
void UILobby::OnNextStage() {
    if (GamePlayManager* gm = GamePlayManager::instance()) gm->LoadStageDebug(1);
}

void UILobby::OnDebugOff() { GameManager::instance()->DebugOff(); }

void UILobby::OnAdsActive() {
    adsActive = !adsActive;
    // The flags are opposites: from adsActive true, the first press makes it false and SkipAds
    // true, and the next press reverses both.
    GameManager::instance()->SkipAds = !adsActive;
}

// One marker goes on as the other goes off, so the pair shows a single choice.
void UILobby::OnSetColor01() {
    Show(debugColor01Active, true);
    Show(debugColor02Active, false);
}
void UILobby::OnSetColor02() {
    Show(debugColor02Active, true);
    Show(debugColor01Active, false);
}

// Swaps the pair, so that after each press the button for the opposite action is the one on offer.
void UILobby::OnPlayUIHide() {
    Show(debugButtonPlayUIOff, false);
    Show(debugButtonPlayUIOn, true);
}
void UILobby::OnPlayUIShow() {
    Show(debugButtonPlayUIOn, false);
    Show(debugButtonPlayUIOff, true);
}

}  // namespace game
