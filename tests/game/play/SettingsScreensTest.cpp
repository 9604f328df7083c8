// The settings and rating popups on the shipped UI root, the notice types, the tutorial
// layer's timing and the choice of the lesson, and the reduce-motion switch.
#include "ScreenFixture.h"

#include "app/PointerPress.h"
#include "engine/audio/AudioListener.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/ReduceMotion.h"
#include "game/play/GamePlayManager.h"
#include "game/play/HitFlash.h"
#include "game/save/UserDataManager.h"
#include "game/ui/PopupDirectory.h"
#include "game/ui/UILobby.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIPopupManager.h"
#include "game/ui/UIPopup_Noti.h"
#include "game/ui/UIPopup_Rate.h"
#include "game/ui/UIPopup_Setting.h"
#include "game/ui/UITutorial.h"

using namespace game;

namespace playtest {
namespace {

bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
// Components and references end up in the same test as objects: a null gives false, and a hidden
// parent hides the component as well.
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
template <class T>
bool Shown(const engine::Ref<T>& r) {
    return Shown(r.Get());
}

class SettingsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ui_->ShowInitLoading(false);  // the start-up cover would take every tap
        // The popup layer holds these under a more general type. The cast yields null when the
        // object is missing or of another class, and the assertion below catches both.
        setting_ = dynamic_cast<UIPopup_Setting*>(popups_->Pop_Setting.Get());
        rate_ = dynamic_cast<UIPopup_Rate*>(popups_->Pop_Rate.Get());
        ASSERT_TRUE(setting_ && rate_) << "both popups live in the popup layer";
    }
    void TearDown() override {
        engine::AudioListener::SetPause(false);  // the pause outlives the scene
        ScreenTest::TearDown();
    }

    // Taps the object the way a finger does.
    void Tap(engine::GameObject* go) {
        Run(0.2f);  // laid out, and the popup has grown into place
        // A failed ASSERT here leaves only this helper, not the test that called it; the test goes
        // on and its own checks then fail as well.
        ASSERT_TRUE(app::PointerPress::Reachable(go)) << (go ? go->name() : "null");
        app::PointerPress press;
        // The press needs frames to pass between its steps. The extra run after the loop gives the
        // click's effects a frame before the caller looks.
        ASSERT_TRUE(press.Begin(go));
        while (!press.Step()) Run(0.02f);
        Run(0.02f);
    }
    void Tap(const engine::Ref<engine::GameObject>& r) { Tap(r.Get()); }

    // A fresh save manager reading what was written, as at the next start.
    UserDataManager* Restart() {
        // Dropping the instance forces instance() to build a new one that knows nothing until
        // Load() reads the store. Pointers to the manager taken earlier are not to be used after
        // this.
        UserDataManager::ResetForTests();
        UserDataManager* ud = UserDataManager::instance();
        ud->Load([] {});
        return ud;
    }

    UIPopup_Setting* setting_ = nullptr;
    UIPopup_Rate* rate_ = nullptr;
};

// ------------------------------------------------------------------------ settings

TEST_F(SettingsTest, TheGridCellFollowsTheNumberOfVisibleButtons) {
    popups_->OpenPopup_Setting();
    engine::Transform* grid = setting_->grid->transform();
    // One more button than the content has, for the six-button case.
    engine::GameObject* extra = scene_->CreateGameObject("Extra", grid);
    struct Case {
        int visible;
        float height;  // 0: the cell keeps its size
    };
    // The height shrinks as the rows grow in number, from 220 for two to 140 for five, with the
    // width fixed at 200. Counts outside two to five leave the size alone.
    for (Case c : {Case{2, 220}, Case{3, 200}, Case{4, 170}, Case{5, 140}, Case{6, 0}, Case{1, 0}}) {
        SCOPED_TRACE(c.visible);
        int n = 0;
        // Shows the first c.visible children and hides the rest: for 3, the positions 0, 1 and 2
        // stay on.
        for (engine::Transform* child : grid->children()) child->gameObject()->SetActive(n++ < c.visible);
        // A size that ResizeGrid never sets itself, so an untouched cell can be told from one that
        // was given a new size.
        setting_->grid->cellSize = engine::Vec2(10, 10);
        setting_->ResizeGrid();
        EXPECT_EQ(setting_->grid->cellSize, c.height > 0 ? engine::Vec2(200, c.height) : engine::Vec2(10, 10));
    }
    extra->SetActive(false);
}

TEST_F(SettingsTest, TheRatingEntryGoesOnceRatedAndTheRowsGrow) {
    popups_->OpenPopup_Setting();
    EXPECT_TRUE(Shown(setting_->button_Rate));
    EXPECT_EQ(setting_->grid->cellSize, engine::Vec2(200, 140)) << "five rows";
    Tap(setting_->btn_RateUs);
    EXPECT_TRUE(Shown(rate_)) << "the entry opens the rating";
    // No star is given before closing. Leaving the rating page is already enough for its entry to
    // disappear from the settings.
    Tap(rate_->closeButtons[0]);
    EXPECT_FALSE(Shown(rate_));
    // The settings are opened once more before the checks, as opening decides which rows appear
    // and how high they are.
    popups_->OpenPopup_Setting();
    EXPECT_FALSE(Shown(setting_->button_Rate));
    EXPECT_EQ(setting_->grid->cellSize, engine::Vec2(200, 170)) << "four rows";
}

TEST_F(SettingsTest, SwitchesShowTheirFaceSaveTheirStateAndAreRememberedAtTheNextStart) {
    popups_->OpenPopup_Setting();
    ASSERT_TRUE(Shown(setting_));
    // The saved states run against intuition: 0 means on and 1 means off, so paused is true
    // exactly where sound is 1.
    struct Step {
        const char* tap;
        int sound, vib;
        bool paused;
    };
    auto& sound = setting_->button_Sound;
    auto& haptic = setting_->button_Haptic;
    const Step steps[] = {
        {"sound off", 1, 0, true},
        {"vibration off", 1, 1, true},
        {"sound on", 0, 1, false},
        {"sound off", 1, 1, true},
    };
    // The steps build on each other, so their order matters. The second switches vibration off
    // while the sound stays off, which shows that neither switch disturbs the other.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap);
        const std::string tap = s.tap;
        // The finger lands on the face that is visible now: index 0 shows while the switch is on
        // and turns it off, index 1 shows while it is off and turns it on.
        engine::GameObject* face = tap == "sound off" ? sound[0].Get() : tap == "sound on" ? sound[1].Get() : haptic[0].Get();
        Tap(face);
        UserDataManager* ud = UserDataManager::instance();
        EXPECT_EQ(ud->GetSoundState(), s.sound);
        EXPECT_EQ(ud->GetVibState(), s.vib);
        EXPECT_EQ(engine::AudioListener::pause(), s.paused) << "the sound switch holds the mixer";
        EXPECT_EQ(Shown(sound[0]), s.sound == 0);
        EXPECT_EQ(Shown(sound[1]), s.sound == 1);
        EXPECT_EQ(Shown(haptic[0]), s.vib == 0);
        EXPECT_EQ(Shown(haptic[1]), s.vib == 1);
    }
    Tap(setting_->button_Close);
    EXPECT_FALSE(Shown(setting_));

    // The last step left both switches off. The new manager can know that only from what was
    // written, since its predecessor is gone.
    UserDataManager* again = Restart();
    EXPECT_EQ(again->GetSoundState(), 1);
    EXPECT_EQ(again->GetVibState(), 1);
    popups_->OpenPopup_Setting();
    EXPECT_FALSE(Shown(sound[0]));
    EXPECT_TRUE(Shown(sound[1]));
    EXPECT_FALSE(Shown(haptic[0]));
    EXPECT_TRUE(Shown(haptic[1]));
}

TEST_F(SettingsTest, TheOptionsTabOpensTheSettings) {
    engine::GameObject* tab = scene_->Find("Tab_Option");
    ASSERT_NE(tab, nullptr);
    Tap(tab);
    EXPECT_TRUE(Shown(setting_));
}

TEST_F(SettingsTest, ReduceMotionStopsShakesAndFlashesAndIsKeptUnderItsOwnKey) {
    popups_->OpenPopup_Setting();
    EXPECT_FALSE(Shown(setting_->button_ReduceMotion[0]));
    EXPECT_TRUE(Shown(setting_->button_ReduceMotion[1]));
    // Index 0 is the face for on and index 1 the one for off, as with the sound switch, so tapping
    // the visible off face turns the setting on.
    Tap(setting_->button_ReduceMotion[1]);
    EXPECT_TRUE(ReduceMotion::IsOn());
    EXPECT_TRUE(Shown(setting_->button_ReduceMotion[0]));
    EXPECT_EQ(engine::PreferenceStore::Default().GetString(ReduceMotion::kKey), "1");

    CameraController* cam = CameraController::instance();
    // Both kinds of shake are tried before the flag is read, so a check missing from either one
    // would show.
    cam->Shake();
    cam->ShakeEnemyBoss();
    EXPECT_FALSE(cam->shake) << "no shake while motion is reduced";
    auto* flash = scene_->CreateGameObject("Target")->AddComponent<HitFlash>();
    flash->Flash();
    EXPECT_FALSE(flash->IsFlashing());

    // The next start puts the saved choice in force.
    GameManager::ResetForTests();
    // Only the value in memory is gone. The stored one remains, and Load() below reads it back.
    EXPECT_FALSE(ReduceMotion::IsOn());
    GameManager::instance();
    ReduceMotion::Load();
    EXPECT_TRUE(ReduceMotion::IsOn());

    // The same camera and flash object now respond, which proves that the switch held them back
    // and not some missing set-up. It also leaves the setting off for whatever runs next.
    ReduceMotion::Set(false);
    cam->Shake();
    EXPECT_TRUE(cam->shake);
    flash->Flash();
    EXPECT_TRUE(flash->IsFlashing());
}

TEST_F(SettingsTest, TheLanguageButtonTakesTheNextShippedLanguage) {
    using L = std::vector<std::string>;
    struct Case {
        L languages;
        std::string current, next;
    };
    const Case cases[] = {
        {{"English", "Korean"}, "English", "Korean"},
        {{"English", "Korean"}, "Korean", "English"},  // round again
        {{"English", "Korean"}, "French", "English"},  // not shipped: the first
        {{"English"}, "English", "English"},
        {{}, "English", ""},
    };
    // The function works on its arguments alone. From Korean, the last of two, it wraps to
    // English; an unknown current language gives the first entry; an empty list gives an empty
    // string.
    for (const Case& c : cases) EXPECT_EQ(UIPopup_Setting::NextLanguage(c.languages, c.current), c.next) << c.current;
}

// ------------------------------------------------------------------------ developer unlock

TEST_F(SettingsTest, TheDeveloperUnlockTakesAnAcceptedCountThenTheThirdAreaInTime) {
    popups_->OpenPopup_Setting();
    struct Case {
        const char* name;
        int firstTaps;
        int armTaps;     // taps on the second area
        bool late;       // the third tap comes after the window
        bool unlocked;
    };
    // Three and seven taps are accepted, four are not. The remaining cases each break one other
    // condition: no arming, arming twice, or coming too late.
    const Case cases[] = {
        {"three taps", 3, 1, false, true},
        {"seven taps", 7, 1, false, true},
        {"wrong count", 4, 1, false, false},
        {"never armed", 3, 0, false, false},
        {"armed twice resets", 3, 2, false, false},
        {"too late", 3, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::instance()->DebugMode = false;
        lobby_->debugUI->SetActive(false);
        setting_->textCheat->SetActive(false);
        // The counters live in the popup and outlast a case, so they are cleared here along with
        // the flag and the two debug displays.
        setting_->ResetDebug();
        for (int i = 0; i < c.firstTaps; ++i) setting_->OnDebugTouch();
        for (int i = 0; i < c.armTaps; ++i) setting_->OnDebugTouch2();
        // In the case that never arms, this tap brings those on the first area to four.
        setting_->OnDebugTouch();  // after arming, taps on the first area count no more
        // Moving the start back by the window plus one makes the attempt too old without having to
        // wait for real.
        if (c.late) setting_->startTime -= UIPopup_Setting::DebugTimeWindow() + 1;
        setting_->OnDebugTouch3();
        EXPECT_EQ(GameManager::instance()->DebugMode, c.unlocked);
        EXPECT_EQ(Shown(lobby_->debugUI), c.unlocked) << "the debug panels hear of it";
        EXPECT_EQ(Shown(setting_->textCheat), c.unlocked);
        EXPECT_EQ(setting_->debugState, 0) << "the third area always resets";
        EXPECT_EQ(setting_->debugState2, 0);
    }
    EXPECT_TRUE(Shown(setting_->versionInfo));
    Run(2.1f);
    EXPECT_FALSE(Shown(setting_->textCheat)) << "the label goes after two seconds";
}

TEST_F(SettingsTest, TheCountStopsOnceArmedAndASwitchResetsIt) {
    popups_->OpenPopup_Setting();
    // Three taps are an accepted count, so the single touch of the second area arms the sequence.
    // The fourth tap after that leaves debugState at 3, where a running count would give 4.
    for (int i = 0; i < 3; ++i) setting_->OnDebugTouch();
    setting_->OnDebugTouch2();
    setting_->OnDebugTouch();
    EXPECT_EQ(setting_->debugState, 3);
    EXPECT_EQ(setting_->debugState2, 1);
    // Using any of these switches breaks off the attempt; here vibration off clears the count and
    // the arming together.
    setting_->OnHapticDisable();
    EXPECT_EQ(setting_->debugState, 0);
    EXPECT_EQ(setting_->debugState2, 0);
}

// ------------------------------------------------------------------------ rating

TEST_F(SettingsTest, OnlyHighRatingsOpenTheStorePageAndClosingEndsTheOffer) {
    // Three and four stars lie on either side of the limit: only the four-star pass may open the
    // store page.
    for (int stars : {3, 4}) {
        SCOPED_TRACE(stars);
        // Closing the popup sets the review state to 1, and with that OpenRating() shows nothing.
        // Without this reset the second pass would fail at its first assertion.
        UserDataManager::instance()->SetReviewState(0);
        GameManager::instance()->OpenRating();
        ASSERT_TRUE(Shown(rate_));
        EXPECT_TRUE(Shown(rate_->btn_Rate_Dis));
        EXPECT_FALSE(Shown(rate_->btn_Rate));
        for (auto& s : rate_->rates) EXPECT_FALSE(Shown(s));

        // The buttons count from zero, so three stars is index 2, and the lit stars are then the
        // indices 0 to 2.
        Tap(rate_->starButtons[stars - 1]);
        EXPECT_EQ(rate_->rateCount, stars);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Shown(rate_->rates[i]), i < stars) << i;
        EXPECT_TRUE(Shown(rate_->btn_Rate));
        EXPECT_FALSE(Shown(rate_->btn_Rate_Dis));

        // The capture starts only now, so it covers just the tap on the rate button. Opening a
        // page leaves a log line here, which is how the test notices it.
        engine::LogCapture log;
        Tap(rate_->btn_Rate);
        EXPECT_EQ(log.Count("OpenURL market://details?id=com.tankyard.game"), stars > 3 ? 1 : 0) << log.Text();
        EXPECT_TRUE(Shown(rate_->thanks));
        EXPECT_FALSE(Shown(rate_->rate));

        // The second close button is the one within reach on the thanks page; the first belongs to
        // the rating page.
        Tap(rate_->closeButtons[1]);
        EXPECT_FALSE(Shown(rate_));
        EXPECT_EQ(UserDataManager::instance()->GetReviewState(), 1);
        GameManager::instance()->OpenRating();
        EXPECT_FALSE(Shown(rate_)) << "never offered again";
    }
}

TEST_F(SettingsTest, ReviewOpenersShowBothRatingPages) {
    ASSERT_TRUE(PopupDirectory::Open("UIPopup_Rate:Thanks"));
    EXPECT_TRUE(Shown(rate_->thanks));
    // The thanks page is still up from the call before, so this opening also has to switch back to
    // the rating page.
    ASSERT_TRUE(PopupDirectory::Open("UIPopup_Rate"));
    EXPECT_TRUE(Shown(rate_->rate)) << "opening resets the pages";
    EXPECT_FALSE(Shown(rate_->thanks));
    ASSERT_TRUE(PopupDirectory::Open("UIPopup_Setting"));
    EXPECT_TRUE(Shown(setting_));
}

// ------------------------------------------------------------------------ notices

TEST_F(SettingsTest, EachNoticeTypeShowsItsOwnNoticeOrNothing) {
    struct Case {
        NotiType type;
        const char* shown;  // null: no notice of its own
    };
    // The last two types have no notice in the popup. For them the popup opens empty and every
    // entry must stay hidden.
    for (Case c : {Case{NotiType::CargoFull, "Tap/CargoFull"}, Case{NotiType::UpgradeRadar, "Tap/UpgradeRadar"},
                   Case{NotiType::AdsFail, nullptr}, Case{NotiType::NotEnoughGold, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        UIPopup_Noti::SetActive(true, c.type);
        Run(0.04f);
        UIPopup_Noti* p = UIPopup_Noti::GetInst();
        ASSERT_NE(p, nullptr);
        // Dropping four characters removes the "Tap/" in front, so "Tap/CargoFull" is compared as
        // "CargoFull". The null test comes first because a std::string must not be built from a
        // null pointer.
        for (const NotiPopup& entry : p->notiList)
            EXPECT_EQ(Shown(entry.noti), c.shown && entry.noti->name() == std::string(c.shown).substr(4));
        // The popup may destroy itself during this run, so p is not used again after it.
        Run(p->showTime + 0.1f);
        EXPECT_EQ(UIPopup_Noti::GetActive(), c.shown == nullptr) << "only a shown notice closes by itself";
        // Popups without a notice are still open here. They have to be closed, and the frame has
        // to end, or the next type would meet the old instance, which builds nothing anew.
        UIPopup_Noti::SetActive(false);
        Run(0.04f);
    }
}

// ------------------------------------------------------------------------ tutorial layer

TEST_F(SettingsTest, SetTutorialDimsAndRaisesTheLessonButtonASecondLater) {
    UITutorial* layer = ui_->GetTutorialUI();
    UIPlay* hud = ui_->GetPlayUI();
    // The HUD itself is hidden until play starts; its buttons' own switches count.
    auto On = [](const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); };
    GamePlayManager::instance()->currentTutorialType = TutorialType::ShopBoxOpen;
    layer->SetTutorial();
    EXPECT_TRUE(Shown(layer->bg)) << "the dimming comes at once";
    // The lesson button is expected at 1 s after SetTutorial(), so the checks at 0.9 s and 1.1 s
    // enclose it.
    Run(0.9f);
    EXPECT_FALSE(On(hud->btn_ShopUnLockTutorial));
    Run(0.2f);
    EXPECT_TRUE(On(hud->btn_ShopUnLockTutorial)) << "raised a second later";
    EXPECT_FALSE(On(hud->btn_ShopLock));

    // The lesson ends: the dimming goes at once, the buttons follow the saved list 0.2 s later.
    UserDataManager::instance()->SetTutorial(TutorialType::ShopBoxOpen);
    GamePlayManager::instance()->currentTutorialType = TutorialType::None;
    layer->SetTutorial();
    EXPECT_FALSE(Shown(layer->bg));
    // At 0.1 s the lesson button is still up although the dimming has gone; by 0.3 s the switch to
    // the ordinary buttons has been made.
    Run(0.1f);
    EXPECT_TRUE(On(hud->btn_ShopUnLockTutorial));
    Run(0.2f);
    EXPECT_FALSE(On(hud->btn_ShopUnLockTutorial));
    EXPECT_TRUE(On(hud->btn_ShopUnLock));
    EXPECT_TRUE(On(hud->btn_TankLock));
}

TEST_F(SettingsTest, SetTutorialLetsGoOfTheStick) {
    engine::ui::Joystick* stick = ui_->GetPlayUI()->Joystick();
    ASSERT_NE(stick, nullptr);
    stick->input = engine::Vec2(0.8f, 0.3f);  // a thumb holding the stick over
    GamePlayManager::instance()->currentTutorialType = TutorialType::SoldierEquip;
    // No frame runs between this call and the check, so the stick must be back at zero by the time
    // SetTutorial() returns. Otherwise the tank would go on driving under the lesson.
    ui_->GetTutorialUI()->SetTutorial();
    EXPECT_EQ(stick->input, engine::Vec2(0, 0));
}

// PickTutorial is static and needs only the list of lessons seen, so this test does without the
// scene fixture.
TEST(TutorialPick, TheBoxLessonComesFirstThenTheEquipLessonThenNone) {
    using T = TutorialType;
    struct Case {
        std::vector<T> seen;
        T next;
    };
    const Case cases[] = {
        {{}, T::ShopBoxOpen},
        {{T::SoldierEquip}, T::ShopBoxOpen},
        {{T::ShopBoxOpen}, T::SoldierEquip},
        {{T::SoldierEquip, T::ShopBoxOpen}, T::None},
    };
    // The choice goes by which lessons are in the list, not by how many: having seen SoldierEquip
    // alone still leads to ShopBoxOpen, while ShopBoxOpen alone leads to SoldierEquip.
    for (const Case& c : cases) EXPECT_EQ(UITutorial::PickTutorial(c.seen), c.next) << c.seen.size();
}

}  // namespace
}  // namespace playtest
