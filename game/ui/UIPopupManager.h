#pragma once
// The popup layer of the UI root: its dimming background, the two popups that live in the
// scene (settings and rating) and the two loading covers, the start-up one and the one
// shown while a stage is started from the world map, which hides itself a second later.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "engine/time/Routine.h"

#include <functional>
#include <vector>

namespace game {

class UIPopup;

class UIPopupManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> PopupBG;
    // The settings and rating popups: opening one shows it and resets its content; each
    // hides itself when closed. Without one, opening it only logs.
    engine::Ref<UIPopup> Pop_Setting;
    engine::Ref<UIPopup> Pop_Rate;
    engine::Ref<engine::GameObject> Pop_InitLoading;
    engine::Ref<engine::GameObject> Pop_Loading;
    std::vector<engine::Ref<UIPopup>> currentPopup;
    engine::RoutineHandle loadingCo;

    static void Reflect(engine::Fields<UIPopupManager>& f);

    void Awake() override;

    void InitUI();
    void LoadInit();
    void OpenPopup_Setting();
    void OpenPopup_Rating();
    void ShowInitLoadingUI(bool enable);
    void ShowLoadingUI(bool enable);
    // Waits `time` seconds of game time (scaled), then runs `callback` once.
    engine::Routine ShowWait(float time, std::function<void()> callback);
};

}  // namespace game
