#include "game/ui/UIManager.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/UIPlay.h"

namespace game {

void UIManager::Reflect(engine::Fields<UIManager>& f) {
    f("canvas", &UIManager::canvas)("canvasOverlay", &UIManager::canvasOverlay)("camera", &UIManager::camera)(
        "PlayUI", &UIManager::PlayUI)("tr_Popup", &UIManager::tr_Popup)("isUIOn", &UIManager::isUIOn);
}

void UIManager::LoadInit() {
    // The popup manager hides its loading cover here once it exists.
}

void UIManager::InitUI() {
    UIPlay* play = PlayUI.Get();
    if (!play) return;
    play->InitUI();
    // The global bar and the popup manager are reset here once they exist; the lobby shows
    // in place of the HUD until play starts.
    play->gameObject()->SetActive(false);
}

void UIManager::StartPlay() {
    if (UIPlay* play = PlayUI.Get()) play->gameObject()->SetActive(true);
}

void UIManager::ShowInitLoading(bool /*enable*/) {
    // Forwarded to the popup manager's start-up cover once it exists.
}

void UIManager::ShowLoading(bool /*enable*/) {
    // Forwarded to the popup manager's loading cover once it exists.
}

engine::Vec2 UIManager::GetResoltuion() const {
    if (engine::ui::Canvas* c = canvas.Get())
        if (auto* s = c->GetComponent<engine::ui::CanvasScaler>()) return s->referenceResolution;
    return {1080, 1920};
}

}  // namespace game
