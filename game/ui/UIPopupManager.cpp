/*
 * Switches the popups and loading covers of the UI root on and off through scene references that
 * may be empty. Awake sets the starting state, with the start-up cover shown and the popups
 * hidden. Only the loading cover runs on a timer, whose handle is kept so that the next call can
 * replace it.
 */
#include "game/ui/UIPopupManager.h"

#include "engine/scene/Log.h"
#include "game/ui/UIPopup.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

void UIPopupManager::Reflect(engine::Fields<UIPopupManager>& f) {
    f("PopupBG", &UIPopupManager::PopupBG)("Pop_Setting", &UIPopupManager::Pop_Setting)(
        "Pop_Rate", &UIPopupManager::Pop_Rate)("Pop_InitLoading", &UIPopupManager::Pop_InitLoading)(
        "Pop_Loading", &UIPopupManager::Pop_Loading);
}

void UIPopupManager::Awake() {
    Show(Pop_Loading, false);
    Show(Pop_InitLoading, true);
    InitUI();
}

// Hides the popups directly, without calling their OnClose.
void UIPopupManager::InitUI() {
    currentPopup.clear();
    gameObject()->SetActive(true);
    Show(PopupBG, false);
    if (UIPopup* p = Pop_Setting.Get()) p->gameObject()->SetActive(false);
    if (UIPopup* p = Pop_Rate.Get()) p->gameObject()->SetActive(false);
}

void UIPopupManager::LoadInit() { Show(Pop_Loading, false); }

void UIPopupManager::OpenPopup_Setting() {
    UIPopup* p = Pop_Setting.Get();
    if (!p) {
        engine::Log::Info("Pop_Setting is Null !!!");
        return;
    }
    // Shown first, so a popup opened for the first time has woken up before it resets.
    p->gameObject()->SetActive(true);
    p->OnOpen();
}

void UIPopupManager::OpenPopup_Rating() {
    UIPopup* p = Pop_Rate.Get();
    if (!p) {
        engine::Log::Info("Pop_Rate is Null !!!");
        return;
    }
    p->gameObject()->SetActive(true);
    p->OnOpen();
}

void UIPopupManager::ShowInitLoadingUI(bool enable) { Show(Pop_InitLoading, enable); }

void UIPopupManager::ShowLoadingUI(bool enable) {
    // The earlier timer must stop first, or it would hide a cover that was shown again. Shown at 0
    // s and again at 0.6 s, the cover goes at 1.6 s and not at 1 s.
    if (loadingCo.IsRunning()) StopCoroutine(loadingCo);
    loadingCo = {};
    if (enable) {
        // The cover hides itself a second after the latest call that showed it.
        loadingCo = StartCoroutine(ShowWait(1, [self = engine::Ref<UIPopupManager>(this)] {
            if (UIPopupManager* m = self.Get()) Show(m->Pop_Loading, false);
        }));
    }
    Show(Pop_Loading, enable);
}

engine::Routine UIPopupManager::ShowWait(float time, std::function<void()> callback) {
    co_await engine::WaitGameTime{time};
    callback();
}

}  // namespace game
