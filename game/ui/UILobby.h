#pragma once
// The screen shown while a stage loads: the title, the stage number and the big play
// button, and the developer's debug panel (shown once debug mode is switched on).
//
// Play starts by itself about a second after each stage load (the play session calls
// OnStartPlay), or at once when the play button is pressed; whichever comes first starts
// it, the other finds the lobby gone and does nothing.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/core/UIMessageProcess.h"

namespace engine::ui {
class Text;
}

namespace game {

class UILobby : public engine::Component {
public:
    engine::Ref<engine::GameObject> startPlayButton;
    engine::Ref<engine::GameObject> progressInfo;  // the stage progress list of the world map, when it comes
    engine::Ref<engine::GameObject> StuffNotify, characterIcon, buttonStuff, stuffIcon;
    engine::Ref<engine::GameObject> debugUI, debugColor01Active, debugColor02Active, debugButtonPlayUIOff, debugButtonPlayUIOn;
    // The debug panel's buttons, wired to the handlers below when the lobby is created.
    engine::Ref<engine::GameObject> debugButtonPrevStage, debugButtonNextStage, debugButtonOff, debugButtonAds,
        debugButtonColor01, debugButtonColor02, debugButtonSetting;
    engine::Ref<engine::ui::Text> StageInfoText;
    bool stuffNotifyShow = false;
    bool adsActive = true;
    // Set while a reviewer holds the lobby open (`--open UILobby`): the automatic start
    // waits; the play button still starts play.
    bool holdAutoStart = false;
    // How many times this lobby started play (once per stage load; for the log and checks).
    int playStartCount = 0;

    static void Reflect(engine::Fields<UILobby>& f);

    void Awake() override;
    void OnDestroy() override;

    // Whether the lobby is up, so that a press or the automatic call may still start play.
    bool IsShown() const { return gameObject()->activeSelf(); }

    void OnStartPlay();
    void OnSetting();
    void SetStageInfo(int actNo, int stageNo);
    void ShowStuffNotify(bool show) { stuffNotifyShow = show; }
    void ShowStuffNotify() {}
    void CheckCharacterNotify();
    void InitUI() {}
    void SetProgressInfo() {}

    // --- debug panel ---
    void OnMessage(UIMessage message);
    void OnPrevStage();
    void OnNextStage();
    void OnDebugOff();
    void OnAdsActive();
    void OnSetColor01();
    void OnSetColor02();
    void OnPlayUIHide();
    void OnPlayUIShow();
    void OnShowFPS() {}

private:
    void Wire(const engine::Ref<engine::GameObject>& button, void (UILobby::*handler)());
};

}  // namespace game
