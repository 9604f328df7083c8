/*
 * Connects the settings buttons to the save, the audio listener, the language table and the
 * outside links, and runs the tap sequence that turns debug mode on. Awake wires the buttons once,
 * while Open reads the stored choices again at each opening and fits the grid to the entries left
 * visible. A switch handler changes the face, applies the choice and stores it. The tap sequence
 * lives in debugState (taps counted), debugState2 (armed or not) and startTime; opening, closing
 * and the sound and vibration switches all start it over.
 */
#include "game/ui/UIPopup_Setting.h"

#include "engine/audio/AudioListener.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Log.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/ReduceMotion.h"
#include "game/save/UserDataManager.h"
#include "game/ui/ButtonWire.h"
#include "game/ui/StringsOlvenic.h"

#include <algorithm>
#include <sstream>

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

// [0] shown when `first`, [1] otherwise.
void ShowPair(const std::vector<engine::Ref<engine::GameObject>>& faces, bool first) {
    // The sizes are checked one by one, so a list with a single face or none is accepted.
    if (faces.size() > 0) Show(faces[0], first);
    if (faces.size() > 1) Show(faces[1], !first);
}

UserDataManager* Save() { return UserDataManager::instance(); }
}  // namespace

void UIPopup_Setting::Reflect(engine::Fields<UIPopup_Setting>& f) {
    f("grid", &UIPopup_Setting::grid)("button_Sound", &UIPopup_Setting::button_Sound)(
        "button_Haptic", &UIPopup_Setting::button_Haptic)("button_ReduceMotion", &UIPopup_Setting::button_ReduceMotion)(
        "button_Privacy", &UIPopup_Setting::button_Privacy)("button_Language", &UIPopup_Setting::button_Language)(
        "text_Language", &UIPopup_Setting::text_Language)("button_Rate", &UIPopup_Setting::button_Rate)("btn_RateUs", &UIPopup_Setting::btn_RateUs)(
        "button_Close", &UIPopup_Setting::button_Close)("textCheat", &UIPopup_Setting::textCheat)(
        "versionInfo", &UIPopup_Setting::versionInfo)("debugTouch", &UIPopup_Setting::debugTouch)(
        "debugTouch2", &UIPopup_Setting::debugTouch2)("debugTouch3", &UIPopup_Setting::debugTouch3)(
        "btn_Twitter", &UIPopup_Setting::btn_Twitter)("btn_Instagram", &UIPopup_Setting::btn_Instagram)(
        "btn_Youtube", &UIPopup_Setting::btn_Youtube)("btn_Community", &UIPopup_Setting::btn_Community)(
        "url_Twitter", &UIPopup_Setting::url_Twitter)("url_Instagram", &UIPopup_Setting::url_Instagram)(
        "url_Youtube", &UIPopup_Setting::url_Youtube)("url_Community", &UIPopup_Setting::url_Community);
}

void UIPopup_Setting::Awake() {
    Show(textCheat, false);
    // Each face is its own button: the "on" face switches off, the "off" face on.
    if (button_Sound.size() > 1) {
        WireButton(this, button_Sound[0].Get(), &UIPopup_Setting::OnSoundDisable);
        WireButton(this, button_Sound[1].Get(), &UIPopup_Setting::OnSoundEnable);
    }
    if (button_Haptic.size() > 1) {
        WireButton(this, button_Haptic[0].Get(), &UIPopup_Setting::OnHapticDisable);
        WireButton(this, button_Haptic[1].Get(), &UIPopup_Setting::OnHapticEnable);
    }
    // Unlike sound and vibration, both faces share one handler, which flips the current value.
    for (const auto& face : button_ReduceMotion) WireButton(this, face.Get(), &UIPopup_Setting::OnReduceMotion);
    WireButton(this, button_Privacy.Get(), &UIPopup_Setting::OnShowPrivacy);
    WireButton(this, button_Language.Get(), &UIPopup_Setting::OnLanguage);
    WireButton(this, btn_RateUs.Get(), &UIPopup_Setting::OnRate);
    WireButton(this, button_Close.Get(), &UIPopup_Setting::OnClose);
    WireButton(this, debugTouch.Get(), &UIPopup_Setting::OnDebugTouch);
    WireButton(this, debugTouch2.Get(), &UIPopup_Setting::OnDebugTouch2);
    WireButton(this, debugTouch3.Get(), &UIPopup_Setting::OnDebugTouch3);
    WireButton(this, btn_Twitter.Get(), &UIPopup_Setting::Twitter_OnClick);
    WireButton(this, btn_Instagram.Get(), &UIPopup_Setting::Instagram_OnClick);
    WireButton(this, btn_Youtube.Get(), &UIPopup_Setting::Youtube_OnClick);
    WireButton(this, btn_Community.Get(), &UIPopup_Setting::Community_OnClick);
}

void UIPopup_Setting::Start() {
    if (engine::ui::Text* t = versionInfo.Get()) {
        t->SetText(engine::Platform::Version());
        // The version text is prepared here but stays hidden until OnDebugTouch3 completes the
        // sequence.
        t->gameObject()->SetActive(false);
    }
}

void UIPopup_Setting::Open() {
    UserDataManager* ud = Save();
    // In the save, 0 means on and 1 means off, for sound and vibration alike. Without a save both
    // are shown as on.
    ShowSoundFaces(!ud || ud->GetSoundState() == 0);
    ShowHapticFaces(!ud || ud->GetVibState() == 0);
    ShowMotionFaces(ReduceMotion::IsOn());
    ShowLanguage();
    // Once rated, the entry goes and the grid closes up.
    Show(button_Rate, ud && ud->GetReviewState() == 0);
    // This must follow the line that shows or hides the rating entry, because the count of active
    // children decides the cell height. Going from 5 entries to 4 raises it from 140 to 170.
    ResizeGrid();
    ResetDebug();
}

float UIPopup_Setting::GridCellHeight(int visibleButtons) {
    switch (visibleButtons) {
        case 2: return 220;
        case 3: return 200;
        case 4: return 170;
        case 5: return 140;
        default: return 0;
    }
}

void UIPopup_Setting::ResizeGrid() {
    engine::ui::GridLayoutGroup* g = grid.Get();
    if (!g) return;
    int visible = 0;
    // Only the child's own active flag counts, so the result does not depend on whether the
    // popup's parents are active.
    for (const engine::Transform* child : g->transform()->children())
        if (child->gameObject()->activeSelf()) ++visible;
    // With fewer than 2 or more than 5 visible entries the height is 0 and the current cell size
    // stays.
    if (const float h = GridCellHeight(visible); h > 0) g->cellSize = engine::Vec2(200, h);
}

// ---------------------------------------------------------------- switches

void UIPopup_Setting::ShowSoundFaces(bool on) { ShowPair(button_Sound, on); }
void UIPopup_Setting::ShowHapticFaces(bool on) { ShowPair(button_Haptic, on); }
void UIPopup_Setting::ShowMotionFaces(bool reduced) { ShowPair(button_ReduceMotion, reduced); }

void UIPopup_Setting::ShowLanguage() {
    if (engine::ui::Text* t = text_Language.Get()) t->SetText(StringsOlvenic::SelectedLanguage());
}

void UIPopup_Setting::OnSoundEnable() {
    ShowSoundFaces(true);
    // Sound is switched by pausing or resuming the whole listener, and this takes effect even when
    // there is no save to store the choice in.
    engine::AudioListener::SetPause(false);
    if (UserDataManager* ud = Save()) ud->SetSoundState(0);
    ResetDebug();
}

void UIPopup_Setting::OnSoundDisable() {
    ShowSoundFaces(false);
    engine::AudioListener::SetPause(true);
    if (UserDataManager* ud = Save()) ud->SetSoundState(1);
    ResetDebug();
}

// Vibration has nothing to drive on a desktop; the choice is kept for devices that do.
void UIPopup_Setting::OnHapticEnable() {
    ShowHapticFaces(true);
    if (UserDataManager* ud = Save()) ud->SetVibState(0);
    ResetDebug();
}

void UIPopup_Setting::OnHapticDisable() {
    ShowHapticFaces(false);
    if (UserDataManager* ud = Save()) ud->SetVibState(1);
    ResetDebug();
}

void UIPopup_Setting::OnReduceMotion() {
    const bool reduced = !ReduceMotion::IsOn();
    ReduceMotion::Set(reduced);
    ShowMotionFaces(reduced);
}

std::string UIPopup_Setting::NextLanguage(const std::vector<std::string>& languages, const std::string& current) {
    if (languages.empty()) return {};
    auto it = std::find(languages.begin(), languages.end(), current);
    if (it == languages.end()) return languages.front();
    ++it;
    // Wraps around at the end: in a list of A, B and C, B leads to C and C back to A. A list of
    // one returns the same language again.
    return it == languages.end() ? languages.front() : *it;
}

void UIPopup_Setting::OnLanguage() {
    const std::string next = NextLanguage(StringsOlvenic::ShippedLanguages(), StringsOlvenic::SelectedLanguage());
    if (next.empty()) {
        engine::Log::Info("no language to choose !!!");
        return;
    }
    StringsOlvenic::SelectLanguage(next);
    // The label is read back from the language table, so it has to be refreshed after the
    // selection.
    ShowLanguage();
}

void UIPopup_Setting::OnRate() {
    // The rating popup is opened through the GameManager; without one the tap does nothing.
    if (GameManager::IsInstance()) GameManager::instance()->OpenRating();
}

// The popup is shown by whoever opens it (UIPopupManager); closing only hides it.
void UIPopup_Setting::OnClose() {
    ResetDebug();
    gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- links

void UIPopup_Setting::Twitter_OnClick() { OpenUrl(url_Twitter); }
void UIPopup_Setting::Instagram_OnClick() { OpenUrl(url_Instagram); }
void UIPopup_Setting::Youtube_OnClick() { OpenUrl(url_Youtube); }
void UIPopup_Setting::Community_OnClick() { OpenUrl(url_Community); }
void UIPopup_Setting::OpenUrl(const std::string& url) { engine::Platform::OpenURL(url); }

// ---------------------------------------------------------------- developer unlock

std::vector<int> UIPopup_Setting::DebugTapCounts() {
    std::vector<int> counts;
    // The counts are a comma-separated setting, read again at each check. The default gives 3 and
    // 7; an empty setting gives no counts, and then nothing can arm the sequence.
    std::istringstream in(engine::Settings::GetString("settings_unlock_tap_counts", "3,7"));
    for (std::string item; std::getline(in, item, ',');) {
        try {
            counts.push_back(std::stoi(item));
        } catch (const std::exception&) {
            engine::Log::Info("settings_unlock_tap_counts: not a number : {}", item);
        }
    }
    return counts;
}

float UIPopup_Setting::DebugTimeWindow() { return engine::Settings::GetFloat("settings_unlock_seconds", 10); }

void UIPopup_Setting::OnDebugTouch() {
    if (debugState2 == 1) return;  // armed: the count is settled
    // The clock starts at the first tap only, so later taps do not extend the time allowed.
    if (debugState == 0) startTime = static_cast<float>(engine::Time::realtimeSinceStartup());
    ++debugState;
}

void UIPopup_Setting::OnDebugTouch2() {
    const std::vector<int> counts = DebugTapCounts();
    // The count must match exactly. With 3 and 7 accepted, 3 taps arm the sequence, while 4 taps
    // fail and reset it to zero. A second tap here once armed also resets it.
    if (debugState2 == 0 && std::find(counts.begin(), counts.end(), debugState) != counts.end()) {
        debugState2 = 1;
        return;
    }
    ResetDebug();
}

void UIPopup_Setting::OnDebugTouch3() {
    const float elapsed = static_cast<float>(engine::Time::realtimeSinceStartup()) - startTime;
    // With the default window of 10 seconds, a tap 10 seconds after the first one still passes and
    // anything later fails.
    if (debugState2 == 1 && elapsed <= DebugTimeWindow()) {
        GameManager* gm = GameManager::instance();
        gm->DebugOn();
        if (engine::ui::Text* t = versionInfo.Get()) t->gameObject()->SetActive(true);
        Show(textCheat, true);
        // The callback holds its own Ref to the message rather than the popup, so it can hide the
        // message even after the popup has closed.
        gm->Delay(2, [cheat = textCheat] { Show(cheat, false); });
    }
    // Success and failure both end here, so each further attempt begins again with the first area.
    ResetDebug();
}

void UIPopup_Setting::ResetDebug() {
    // startTime needs no reset: a count of 0 makes the next tap on the first area set it anew.
    debugState = 0;
    debugState2 = 0;
}

}  // namespace game
