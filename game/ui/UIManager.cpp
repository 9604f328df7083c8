#include "game/ui/UIManager.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UIPlay.h"

namespace game {

void UIManager::Reflect(engine::Fields<UIManager>& f) {
    f("canvas", &UIManager::canvas)("canvasOverlay", &UIManager::canvasOverlay)("camera", &UIManager::camera)(
        "PlayUI", &UIManager::PlayUI)("tr_Popup", &UIManager::tr_Popup)("isUIOn", &UIManager::isUIOn);
}

}  // namespace game
