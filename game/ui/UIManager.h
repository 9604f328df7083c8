#pragma once
// Root of the user interface: holds the screen layers and the UI canvas and camera that
// world-to-UI placement uses, and switches between the lobby and the play screens.
#include "engine/scene/Reflect.h"
#include "game/core/SceneSingleton.h"

#include <string>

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

    // Registers lazily on first access, like the other screen roots. On creation the lobby
    // shows, the play HUD hides, and the tutorial layer shows with its dimming off.
    void Awake() override;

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

    // The popup manager hides the stage loading cover.
    void LoadInit();
    // Before every stage load: the HUD, the bar and the popup layer are reset; the lobby
    // shows, the HUD and the bar hide.
    void InitUI();
    // Lobby to play: the HUD and the bar show and the bar's flying icons are made afresh.
    void StartPlay();
    void ShowInitLoading(bool enable);
    void ShowLoading(bool enable);
    // The reference resolution of the main canvas's scaler (1080 x 1920 without one).
    engine::Vec2 GetResoltuion() const;
    // Debug: the UI camera draws the UI layer or nothing; the off-screen indicators follow.
    void UIOnOff();
    void OnTutorial() {}

    // The layer index of a layer name, -1 when there is none (the game's named layers).
    static int NameToLayer(const std::string& name);
};

}  // namespace game
