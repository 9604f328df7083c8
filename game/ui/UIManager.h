#pragma once
// Root of the user interface: holds the screen layers and the UI canvas and camera that
// world-to-UI placement uses, and switches between the lobby and the play screens.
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
class UILobby;
class UIGlobal;
class UITutorial;
class UIPopupManager;

class UIManager : public SceneSingleton<UIManager> {
public:
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::Canvas> canvasOverlay;
    engine::Ref<engine::Camera> camera;
    engine::Ref<UILobby> LobbyUI;
    engine::Ref<UIPlay> PlayUI;
    engine::Ref<UIGlobal> GlobalUI;
    engine::Ref<UITutorial> TutorialUI;
    engine::Ref<UIPopupManager> PopupManager;
    engine::Ref<engine::Transform> tr_Popup;
    bool isUIOn = true;
    bool isChOn = true;

    static void Reflect(engine::Fields<UIManager>& f);

    // Registers lazily on first access, like the other screen roots.
    void Awake() override {}

    engine::Camera* GetCamera() const { return camera.Get(); }
    UILobby* GetLobbyUI() const { return LobbyUI.Get(); }
    UIPlay* GetPlayUI() const { return PlayUI.Get(); }
    UIGlobal* GetGlobalUI() const { return GlobalUI.Get(); }
    UITutorial* GetTutorialUI() const { return TutorialUI.Get(); }
    UIPopupManager* GetPopupManager() const { return PopupManager.Get(); }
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
