#pragma once
// Root of the user interface: holds the screen layers and the UI canvas and camera that
// world-to-UI placement uses. Screens that do not exist yet are not listed here.
#include "engine/scene/Reflect.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Canvas;
}

namespace game {

class UIPlay;

class UIManager : public SceneSingleton<UIManager> {
public:
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::Canvas> canvasOverlay;
    engine::Ref<engine::Camera> camera;
    engine::Ref<UIPlay> PlayUI;
    engine::Ref<engine::Transform> tr_Popup;
    bool isUIOn = true;
    bool isChOn = true;

    static void Reflect(engine::Fields<UIManager>& f);

    // Registers lazily on first access, like the other screen roots.
    void Awake() override {}

    engine::Camera* GetCamera() const { return camera.Get(); }
    UIPlay* GetPlayUI() const { return PlayUI.Get(); }
    engine::Transform* TrPopup() const { return tr_Popup.Get(); }
    engine::ui::Canvas* Canvas() const { return canvas.Get(); }
    engine::ui::Canvas* CanvasOverlay() const { return canvasOverlay.Get(); }
    bool IsUIOn() const { return isUIOn; }
    bool IsChOn() const { return isChOn; }
};

}  // namespace game
