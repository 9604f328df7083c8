#pragma once
// Root of the user interface: holds the screen layers and the UI canvas and camera that
// world-to-UI placement uses, and switches between the lobby and the play screens. Screens
// that do not exist yet (lobby, global bar, tutorial layer, popup manager) are not listed.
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

    // Hides the start-up loading cover (the popup manager's part, once it exists).
    void LoadInit();
    // Before every stage load: the play HUD is prepared and hidden.
    void InitUI();
    // Lobby to play: the HUD shows.
    void StartPlay();
    void ShowInitLoading(bool enable);
    void ShowLoading(bool enable);
    // The reference resolution of the main canvas's scaler (1080 x 1920 without one).
    engine::Vec2 GetResoltuion() const;
    void OnTutorial() {}
};

}  // namespace game
