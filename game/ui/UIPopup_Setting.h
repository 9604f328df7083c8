#pragma once
// The settings popup (lives in the scene, opened through UIPopupManager): sound and
// vibration switches, reduce motion, the language, the rating entry and the social links.
// Three hidden touch areas unlock the developer mode: taps on the first are counted, the
// second arms the sequence when the count is an accepted one, the third switches debug
// mode on when it comes soon enough after the first tap.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPopup.h"

#include <string>
#include <vector>

namespace game {

class UIPopup_Setting : public UIPopup {
public:
    engine::Ref<engine::ui::GridLayoutGroup> grid;
    // [0] shown while on, [1] while off.
    std::vector<engine::Ref<engine::GameObject>> button_Sound;
    std::vector<engine::Ref<engine::GameObject>> button_Haptic;
    // [0] shown while motion is reduced, [1] while it is full.
    std::vector<engine::Ref<engine::GameObject>> button_ReduceMotion;
    engine::Ref<engine::GameObject> button_Privacy;
    engine::Ref<engine::GameObject> button_Language;
    engine::Ref<engine::ui::Text> text_Language;
    // The rating entry (its grid cell, shown until the player has rated) and its button.
    engine::Ref<engine::GameObject> button_Rate;
    engine::Ref<engine::GameObject> btn_RateUs;
    engine::Ref<engine::GameObject> button_Close;
    engine::Ref<engine::GameObject> textCheat;
    engine::Ref<engine::ui::Text> versionInfo;
    engine::Ref<engine::GameObject> debugTouch, debugTouch2, debugTouch3;
    engine::Ref<engine::GameObject> btn_Twitter, btn_Instagram, btn_Youtube, btn_Community;
    std::string url_Twitter, url_Instagram, url_Youtube, url_Community;

    float startTime = 0;
    int debugState = 0;
    int debugState2 = 0;

    static void Reflect(engine::Fields<UIPopup_Setting>& f);

    void Awake() override;
    void Start() override;
    void OnOpen() override { Open(); }

    void Open();
    void ResizeGrid();
    // The cell height for that many visible buttons; 0 leaves the cell as it is.
    static float GridCellHeight(int visibleButtons);

    void OnSoundEnable();
    void OnSoundDisable();
    void OnHapticEnable();
    void OnHapticDisable();
    void OnReduceMotion();
    void OnLanguage();
    void OnRate();
    void OnClose();

    void Twitter_OnClick();
    void Instagram_OnClick();
    void Youtube_OnClick();
    void Community_OnClick();
    void OpenUrl(const std::string& url);
    void OnShowPrivacy() {}

    void OnDebugTouch();
    void OnDebugTouch2();
    void OnDebugTouch3();
    void ResetDebug();

    // The tap counts of the first area that arm the sequence, and the seconds after the
    // first tap within which the third area must be tapped (both settings).
    static std::vector<int> DebugTapCounts();
    static float DebugTimeWindow();
    // The language after `current` in `languages` (the first when `current` is not among
    // them; empty when there are none).
    static std::string NextLanguage(const std::vector<std::string>& languages, const std::string& current);

private:
    void ShowSoundFaces(bool on);
    void ShowHapticFaces(bool on);
    void ShowMotionFaces(bool reduced);
    void ShowLanguage();
};

}  // namespace game
