/*
 * Switches whole screen layers by activating their objects, and passes requests for the loading
 * covers to the popup manager. InitUI brings up the lobby and hides the play HUD and the bar,
 * StartPlay turns that round, and the next InitUI turns it back. A layer whose handle is empty is
 * skipped.
 */
#include "game/ui/UIManager.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UILobby.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIPopupManager.h"
#include "game/ui/UITutorial.h"

namespace game {

namespace {
// Layers are held by their component, so this switches the object the component sits on.
template <class T>
void Show(const engine::Ref<T>& c, bool on) {
    if (T* t = c.Get()) t->gameObject()->SetActive(on);
}
}  // namespace

void UIManager::Reflect(engine::Fields<UIManager>& f) {
    f("canvas", &UIManager::canvas)("canvasOverlay", &UIManager::canvasOverlay)("camera", &UIManager::camera)(
        "LobbyUI", &UIManager::LobbyUI)("PlayUI", &UIManager::PlayUI)("GlobalUI", &UIManager::GlobalUI)(
        "TutorialUI", &UIManager::TutorialUI)("PopupManager", &UIManager::PopupManager)("tr_Popup", &UIManager::tr_Popup)(
        "isUIOn", &UIManager::isUIOn);
}

void UIManager::Awake() {
    Show(LobbyUI, true);
    Show(PlayUI, false);
    Show(TutorialUI, true);
    if (UITutorial* t = TutorialUI.Get()) t->OnTutorial(false);
}

void UIManager::LoadInit() {
    if (UIPopupManager* pm = PopupManager.Get()) pm->LoadInit();
}

void UIManager::InitUI() {
    // The resets come before the switching, so the HUD and the bar end up hidden whatever their
    // own InitUI turned on.
    if (UIPlay* play = PlayUI.Get()) play->InitUI();
    if (UIGlobal* bar = GlobalUI.Get()) bar->InitUI(false);
    if (UIPopupManager* pm = PopupManager.Get()) pm->InitUI();
    Show(LobbyUI, true);
    Show(PlayUI, false);
    Show(GlobalUI, false);
}

void UIManager::StartPlay() {
    Show(LobbyUI, false);
    Show(PlayUI, true);
    Show(GlobalUI, true);
    if (UIGlobal* bar = GlobalUI.Get()) bar->LoadItem();
}

void UIManager::ShowInitLoading(bool enable) {
    if (UIPopupManager* pm = PopupManager.Get()) pm->ShowInitLoadingUI(enable);
}

void UIManager::ShowLoading(bool enable) {
    if (UIPopupManager* pm = PopupManager.Get()) pm->ShowLoadingUI(enable);
}

engine::Vec2 UIManager::GetResoltuion() const {
    // A missing canvas and a canvas without a scaler both end at the fallback size.
    if (engine::ui::Canvas* c = canvas.Get())
        if (auto* s = c->GetComponent<engine::ui::CanvasScaler>()) return s->referenceResolution;
    return {1080, 1920};
}

int UIManager::NameToLayer(const std::string& name) {
    // The layers the game's content names; "Nothing" is none of them on purpose.
    static const std::pair<const char*, int> kLayers[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
    // The match is exact, including case: "UI" gives 5, "ui" gives -1.
    for (auto& [n, i] : kLayers)
        if (name == n) return i;
    return -1;
}

void UIManager::UIOnOff() {
    // Flipped first, so that the camera mask and the indicators below both follow the new state.
    isUIOn = !isUIOn;
    // The shift is taken modulo 32, so a missing layer (-1) selects layer 31.
    const int layer = NameToLayer(isUIOn ? "UI" : "Nothing");
    // Layer 5 gives 1 << 5 = 32, the UI bit alone; -1 & 31 is 31, the top bit. The shift is done
    // unsigned so that bit 31 is well defined. The mask is replaced whole, so other layers set on
    // this camera are not kept.
    if (engine::Camera* cam = camera.Get()) cam->cullingMask = static_cast<int32_t>(1u << (static_cast<unsigned>(layer) & 31u));
    if (UIPlay* play = PlayUI.Get()) play->OffTargetIndicator(isUIOn);
}

}  // namespace game
