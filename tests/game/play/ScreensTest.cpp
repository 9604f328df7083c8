// The UI root around the play HUD on the shipped content: the single-instance popup
// contract, the loading covers, the currency bar's flying icons, counters and notices, the
// bottom menu, the hidden debug taps, the UI switch and the lobby's start of play.
#include "ScreenFixture.h"

#include "app/PointerPress.h"
#include "engine/render/Camera.h"
#include "engine/scene/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/play/GamePlayManager.h"
#include "game/save/UserDataManager.h"
#include "game/ui/PopupDirectory.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UILobby.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIPopupManager.h"
#include "game/ui/UIPopup_Noti.h"
#include "game/ui/UI_BottomMenu.h"

using namespace game;

namespace game {
// A popup whose template is not there.
class UIPopup_Missing : public SingleInstancePopup<UIPopup_Missing> {
public:
    // No template exists under this path, so each attempt to create the popup fails at loading and
    // the test can look at what remains.
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_NotThere";
    static constexpr const char* kObjectName = "UIPopup_Missing";
    static constexpr PopupLayer kLayer = PopupLayer::Popup;
};
}  // namespace game

namespace playtest {
namespace {

// Null counts as not shown, so a missing object fails an EXPECT_TRUE instead of crashing the test.
// The whole parent chain matters here: an active object under a hidden parent is not shown.
bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
template <class T>
bool Shown(const engine::Ref<T>& r) {
    return r && r->gameObject()->activeInHierarchy();
}
// Passes null through at both steps, a null start and a path that is not found, so its result can
// go straight into Shown().
engine::GameObject* Child(engine::GameObject* go, const std::string& path) {
    engine::Transform* t = go ? go->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// ------------------------------------------------------------------------ popup contract

TEST_F(ScreenTest, NoticePopupKeepsOneInstanceAndRebuildsNothingWhenReopened) {
    UIPopup_Noti::SetActive(false);  // never opened: nothing happens
    EXPECT_FALSE(UIPopup_Noti::GetActive());
    EXPECT_EQ(CountNamed("UIPopup_Noti"), 0);

    // The notice is looked at only after a short run, because the popup builds its content from
    // the payload once it has started, not inside SetActive.
    UIPopup_Noti::SetActive(true, NotiType::CargoFull);
    UIPopup_Noti* first = UIPopup_Noti::GetInst();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), popups_->transform()) << "attached to the popup layer";
    Run(0.02f);
    engine::GameObject* go = first->gameObject();
    EXPECT_TRUE(Shown(Child(go, "Tap/CargoFull")));
    EXPECT_FALSE(Shown(Child(go, "Tap/UpgradeRadar")));

    // Opening an open popup keeps the instance and replaces notiType, but the notice on screen
    // stays the one built first. A new type becomes visible only through a new instance, as the
    // end of this test shows.
    UIPopup_Noti::SetActive(true, NotiType::UpgradeRadar);
    EXPECT_EQ(UIPopup_Noti::GetInst(), first);
    EXPECT_EQ(first->notiType, NotiType::UpgradeRadar) << "the new payload is stored";
    Run(0.02f);
    EXPECT_FALSE(Shown(Child(go, "Tap/UpgradeRadar"))) << "an open popup builds nothing again";
    EXPECT_EQ(CountNamed("UIPopup_Noti"), 1);

    Run(first->showTime + 0.1f);  // it closes itself once its time is up
    EXPECT_FALSE(UIPopup_Noti::GetActive());
    EXPECT_EQ(CountNamed("UIPopup_Noti"), 0);

    UIPopup_Noti::SetActive(true, NotiType::UpgradeRadar);  // a fresh instance
    Run(0.02f);
    ASSERT_NE(UIPopup_Noti::GetInst(), nullptr);
    EXPECT_TRUE(Shown(Child(UIPopup_Noti::GetInst()->gameObject(), "Tap/UpgradeRadar")));
}

TEST_F(ScreenTest, ClosingHidesAtOnceAndDestroysAtTheEndOfTheFrame) {
    UIPopup_Noti::SetActive(true, NotiType::None);  // a type without a notice stays open
    Run(5);
    ASSERT_TRUE(UIPopup_Noti::GetActive());
    // The object is kept in a pointer of its own because GetInst() returns null as soon as the
    // popup is closed. It may be used until the frame ends and is not touched after the Run below.
    engine::GameObject* go = UIPopup_Noti::GetInst()->gameObject();
    UIPopup_Noti::SetActive(false);
    EXPECT_FALSE(UIPopup_Noti::GetActive());
    EXPECT_EQ(UIPopup_Noti::GetInst(), nullptr);
    EXPECT_FALSE(go->activeSelf()) << "hidden first";
    EXPECT_EQ(CountNamed("UIPopup_Noti"), 1) << "destroyed only at the end of the frame";
    Run(0.02f);
    EXPECT_EQ(CountNamed("UIPopup_Noti"), 0);
}

TEST_F(ScreenTest, DisablingAClosedPopupFirstCreatesIt) {
    // Unlike SetActive(false), which does nothing when no instance exists, SetEnable(false) makes
    // the object first and then disables it. The object therefore counts as one in the scene while
    // GetInst() finds none.
    UIPopup_Noti::SetEnable(false);
    EXPECT_EQ(CountNamed("UIPopup_Noti"), 1);
    EXPECT_EQ(UIPopup_Noti::GetInst(), nullptr) << "a disabled instance lets go of the class's handle";
    EXPECT_FALSE(UIPopup_Noti::GetActive());
}

TEST_F(ScreenTest, APopupWhoseTemplateDoesNotLoadIsALogLineAndNoPopup) {
    engine::LogCapture log;
    engine::Log::SetQuiet(true);
    // Neither call throws or leaves a half-made object behind. Each one tries the load anew and
    // logs its own line, which is why two lines are expected below.
    UIPopup_Missing::SetActive(true);
    UIPopup_Missing::SetEnable(true);
    engine::Log::SetQuiet(false);
    EXPECT_EQ(UIPopup_Missing::GetInst(), nullptr);
    EXPECT_FALSE(UIPopup_Missing::GetActive());
    EXPECT_EQ(log.Count("popup template null !!! : Prefab/UI/Popup/UIPopup_NotThere"), 2) << log.Text();
    EXPECT_EQ(CountNamed("UIPopup_Missing"), 0);
}

// ------------------------------------------------------------------------ loading covers

TEST_F(ScreenTest, LoadingCoverHidesOneSecondAfterTheLatestShowOnGameTime) {
    engine::GameObject* cover = popups_->Pop_Loading.Get();
    ASSERT_NE(cover, nullptr);
    // The first show would end at 1.0 s. The second, at 0.5 s, moves the end to 1.5 s, so the
    // cover is still up at 1.4 s and gone at 1.6 s.
    ui_->ShowLoading(true);
    Run(0.5f);
    ui_->ShowLoading(true);
    Run(0.9f);
    EXPECT_TRUE(cover->activeSelf()) << "the second call restarted the wait";
    Run(0.2f);
    EXPECT_FALSE(cover->activeSelf());

    // With the scale at 0 the automatic hiding never comes due, however long the test runs. The
    // explicit ShowLoading(false) does not depend on the clock and hides the cover within the
    // call.
    engine::Time::SetTimeScale(0);
    ui_->ShowLoading(true);
    Run(3);
    EXPECT_TRUE(cover->activeSelf()) << "no game time passes at time scale 0";
    ui_->ShowLoading(false);
    EXPECT_FALSE(cover->activeSelf());
    // The scale is shared by the whole engine, so it goes back to 1. The run that follows also
    // shows that the abandoned wait does not bring the cover back.
    engine::Time::SetTimeScale(1);
    Run(1.5f);
    EXPECT_FALSE(cover->activeSelf());
}

// -------------------------------------------------------------------------- flying icons

TEST_F(ScreenTest, FlyingIconCountsFollowTheAmount) {
    ui_->StartPlay();
    UserDataManager* ud = UserDataManager::instance();
    struct Case {
        int amount, icons;
    };
    // The icon count grows much more slowly than the amount: 25 sends 10 icons and 100 sends only
    // 13. Zero and negative amounts send none, yet the balance still changes by the amount, so -3
    // takes three gold away.
    for (Case c : {Case{5, 5}, Case{25, 10}, Case{60, 12}, Case{100, 13}, Case{0, 0}, Case{-3, 0}}) {
        SCOPED_TRACE(c.amount);
        // Each case starts from a newly loaded pool of 25, which makes the remainder easy to
        // check: an amount of 100 leaves 25 - 13 = 12 icons waiting.
        bar_->LoadItem();
        ASSERT_EQ(bar_->dropItemList.size(), 25u);
        const int gold = ud->Gold();
        bar_->GetDropItem(ItemType::Gold, c.amount, engine::Vec3(300, 500, 0), true);
        EXPECT_EQ(FlyingIcons(), c.icons);
        EXPECT_EQ(bar_->dropItemList.size(), 25u - static_cast<size_t>(c.icons));
        EXPECT_EQ(ud->Gold(), gold + c.amount) << "credited at once";
        // Three seconds are enough for the slowest icon to land and return, so the next case does
        // not meet icons of this one.
        Run(3);
        EXPECT_EQ(FlyingIcons(), 0);
        EXPECT_EQ(bar_->dropItemList.size(), 25u) << "every icon went back to the pool";
    }
}

TEST_F(ScreenTest, PoolGrowsByOneWhenAnIconIsAskedOfAnEmptyPool) {
    ui_->StartPlay();
    // The pool holds 25 icons, so the 26th request finds it empty and has to make one. That icon
    // joins the pool when it lands, which leaves 26 there and not 25.
    for (int i = 0; i < 26; ++i) bar_->DropItem(ItemType::Oil, {100, 100, 0}, {120, 140, 0}, 1, i, true, 26);
    EXPECT_EQ(FlyingIcons(), 26);
    EXPECT_TRUE(bar_->dropItemList.empty());
    Run(3);
    EXPECT_EQ(bar_->dropItemList.size(), 26u);
}

TEST_F(ScreenTest, CounterCatchesUpWhenTheIconsLand) {
    ui_->StartPlay();
    bar_->InitUI(false);
    UserDataManager* ud = UserDataManager::instance();
    const std::string before = bar_->text_GoldAmount->text;
    // The balance is credited inside this call while the label keeps its old text. Code that needs
    // the true amount must ask the save manager, not the counter.
    bar_->GetDropItem(ItemType::Gold, 60, engine::Vec3(540, 400, 0), true);
    EXPECT_EQ(bar_->text_GoldAmount->text, before) << "the counter waits for the icons";
    Run(0.2f);
    EXPECT_EQ(bar_->text_GoldAmount->text, before);
    Run(3);
    EXPECT_EQ(bar_->text_GoldAmount->text, std::to_string(ud->Gold()));
}

TEST_F(ScreenTest, OilCounterTakesTheFullCargoStylingAtCapacity) {
    ui_->StartPlay();
    UserDataManager* ud = UserDataManager::instance();
    // A small capacity puts the cases right around the limit: 9 is below it, while 10 and 11 both
    // count as full. The closing 0 checks that the styling is also taken off again.
    bar_->cargoMaxCount = 10;
    struct Case {
        int oil;
        bool full;
    };
    for (Case c : {Case{9, false}, Case{10, true}, Case{11, true}, Case{0, false}}) {
        SCOPED_TRACE(c.oil);
        // The field is written directly, past any method that might update the bar, so the refresh
        // has to be called by hand.
        ud->userData.oil = c.oil;
        bar_->RefreshOil();
        EXPECT_EQ(Shown(bar_->text_OilMaxAmount), c.full);
        EXPECT_EQ(Shown(bar_->text_OilAmount), !c.full);
        // The full-cargo label gets its text even while it is hidden: at 9 oil it already reads
        // 9/10.
        EXPECT_EQ(bar_->text_OilMaxAmount->text, std::to_string(c.oil) + "/10");
        // The rolling refresh chooses between the two labels by itself and must come to the same
        // choice as the plain one.
        bar_->RefreshOil_Rolling(0);
        EXPECT_EQ(Shown(bar_->text_OilMaxAmount), c.full) << "rolling";
    }
}

// ------------------------------------------------------------------------------- notices

TEST_F(ScreenTest, NoticesShowOnceOrAgainAsTheirKindSays) {
    engine::GameObject* cargo = bar_->cargoFull.Get();
    engine::GameObject* ads = bar_->notifyAdsFail.Get();
    ASSERT_TRUE(cargo && ads);
    // Both notices start at 0 s. The cargo notice hides at 2 s and the ads notice at 2.5 s, so the
    // checks at 1.9 s and 2.1 s lie on either side of the first hiding.
    bar_->ShowCargoFull();
    bar_->ShowAdsFail();
    Run(1);
    bar_->ShowCargoFull();  // already up: no second hiding is scheduled
    Run(0.9f);
    EXPECT_TRUE(cargo->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(cargo->activeSelf()) << "hidden 2 s after the first call";
    bar_->ShowAdsFail();  // at 2.1 s: shown again, with a hiding of its own
    // This brings the clock to 2.6 s. The ads notice was shown again only half a second ago, but
    // the hiding scheduled at 0 s does not know that and takes it down early.
    Run(0.5f);
    EXPECT_FALSE(ads->activeSelf()) << "the first call's hiding at 2.5 s still runs";
    bar_->ShowCargoFull();
    EXPECT_TRUE(cargo->activeSelf()) << "a hidden notice shows again";
}

// --------------------------------------------------------------------------- bottom menu

TEST_F(ScreenTest, ChoosingTheSameTabTwiceOpensItsScreenOnce) {
    UI_BottomMenu* menu = bar_->GetBottomMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->menuType, BottomMenuType::Map) << "the map tab is chosen when the menu first runs";
    int opened = 0;
    // The comma expression counts the call and then returns true, telling the directory that the
    // screen opened.
    PopupDirectory::Register("UIPopup_Tank", [&opened] { return ++opened, true; });
    // A bare object with the right name under the popup layer stands for an open market screen; it
    // carries no popup component.
    engine::GameObject* market = scene_->CreateGameObject("UIPopup_Market", popups_->transform());
    menu->Menu_OnClick(1);
    menu->Menu_OnClick(1);
    // The counting opener holds a reference to the local variable, so another takes its place
    // before that variable goes out of scope.
    PopupDirectory::Register("UIPopup_Tank", [] { return false; });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(menu->menuType, BottomMenuType::Tank);
    // selectMenu and unSelectMenu run in parallel by tab index. For each tab exactly one of the
    // pair is active, and index 1 is the tab chosen above.
    for (size_t i = 0; i < menu->selectMenu.size(); ++i) {
        EXPECT_EQ(menu->selectMenu[i]->activeSelf(), i == 1) << i;
        EXPECT_EQ(menu->unSelectMenu[i]->activeSelf(), i != 1) << i;
    }
    EXPECT_FALSE(market->activeSelf()) << "open economy screens close";
    Run(0.02f);
    EXPECT_EQ(CountNamed("UIPopup_Market"), 0);
}

// ---------------------------------------------------------------------------- debug taps

TEST_F(ScreenTest, HiddenTapSequenceSwitchesDebugModeOn) {
    GameManager* gm = GameManager::instance();
    // The count comes from the bar itself, so the cases hold whatever number is set there.
    const int n = UIGlobal::DebugTapCount();
    auto tap = [](const engine::Ref<engine::GameObject>& icon) { icon->GetComponent<engine::ui::Button>()->Click(); };
    struct Case {
        const char* what;
        int oilTaps;
        bool gold;
        bool on;
    };
    // The right order is n taps on oil, one on gold, one on gem. One oil tap more spoils it just
    // as one fewer does, since the count must match exactly when gold is tapped.
    for (Case c : {Case{"the set count", n, true, true}, Case{"one short", n - 1, true, false},
                   Case{"one too many", n + 1, true, false}, Case{"gem before gold", n, false, false}}) {
        SCOPED_TRACE(c.what);
        // The flag and both counters live in the game manager, so each case clears them to stay
        // independent of the one before.
        gm->DebugMode = false;
        gm->debugTouchCount_A = gm->debugTouchCount_B = 0;
        lobby_->debugUI->SetActive(false);
        for (int i = 0; i < c.oilTaps; ++i) tap(bar_->oilIcon);
        if (c.gold) tap(bar_->goldIcon);
        tap(bar_->gemIcon);
        EXPECT_EQ(gm->DebugMode, c.on);
        EXPECT_EQ(lobby_->debugUI->activeSelf(), c.on) << "the lobby's debug panel follows the message";
        // The gem tap ends the attempt either way: both counters return to zero after a wrong
        // sequence too, and the next try has to start again with oil.
        EXPECT_EQ(gm->debugTouchCount_A, 0);
        EXPECT_EQ(gm->debugTouchCount_B, 0);
    }
    // In debug mode the icons hand out currency and the counters show it.
    UserDataManager* ud = UserDataManager::instance();
    // Here the flag is set directly, without the sequence. The same three buttons now pay out 50
    // gold, 5 oil and 10 gems instead of counting taps.
    gm->DebugMode = true;
    const int gold = ud->Gold(), oil = ud->Oil(), gem = ud->Gem();
    tap(bar_->goldIcon);
    tap(bar_->oilIcon);
    tap(bar_->gemIcon);
    EXPECT_EQ(ud->Gold(), gold + 50);
    EXPECT_EQ(ud->Oil(), oil + 5);
    EXPECT_EQ(ud->Gem(), gem + 10);
    EXPECT_EQ(bar_->text_GoldAmount->text, std::to_string(gold + 50));
    EXPECT_EQ(bar_->text_GemAmount->text, std::to_string(gem + 10));
    lobby_->OnDebugOff();
    EXPECT_FALSE(gm->DebugMode);
    EXPECT_FALSE(lobby_->debugUI->activeSelf());
}

// ----------------------------------------------------------------------------- UI switch

TEST_F(ScreenTest, UISwitchTwiceDrawsTheUILayerAgain) {
    engine::Camera* cam = ui_->GetCamera();
    ASSERT_NE(cam, nullptr);
    ui_->UIOnOff();
    EXPECT_FALSE(ui_->IsUIOn());
    // The cast lets the comparison run on unsigned values, because bit 31 is the sign bit of a
    // 32-bit int and the mask would otherwise read as negative.
    EXPECT_EQ(static_cast<uint32_t>(cam->cullingMask), 1u << 31) << "\"Nothing\" is no layer: the shift wraps to 31";
    ui_->UIOnOff();
    EXPECT_TRUE(ui_->IsUIOn());
    EXPECT_EQ(cam->cullingMask, 1 << UIManager::NameToLayer("UI"));
}

// ------------------------------------------------------------------------ lobby to play

TEST_F(ScreenTest, PlayStartsByItselfASecondAfterTheStageLoadAndOnlyOnce) {
    // Loading the stage starts the wait for the automatic start. The checks at 0.9 s and 1.1 s lie
    // on either side of the one-second mark.
    GamePlayManager::instance()->LoadStage();
    EXPECT_TRUE(Shown(ui_->LobbyUI));
    EXPECT_FALSE(Shown(ui_->GlobalUI));
    Run(0.9f);
    EXPECT_TRUE(Shown(ui_->LobbyUI));
    EXPECT_FALSE(Shown(ui_->PlayUI));
    Run(0.2f);
    EXPECT_FALSE(Shown(ui_->LobbyUI));
    EXPECT_TRUE(Shown(ui_->PlayUI));
    EXPECT_TRUE(Shown(ui_->GlobalUI));
    EXPECT_EQ(bar_->dropItemList.size(), 25u) << "the flying icons are made afresh";
    // The automatic start has already run, so this call must be ignored. The count is read after
    // two more seconds to catch a start that comes late.
    lobby_->OnStartPlay();  // a late press finds the lobby gone
    Run(2);
    EXPECT_EQ(lobby_->playStartCount, 1);
}

TEST_F(ScreenTest, ThePlayButtonStartsAtOnceAndTheAutomaticStartDoesNotRepeatIt) {
    GamePlayManager::instance()->LoadStage();
    Run(0.3f);
    engine::GameObject* button = lobby_->startPlayButton.Get();
    EXPECT_FALSE(app::PointerPress::Reachable(button)) << "the start-up cover lies over it";
    // The cover is lifted at 0.3 s so that the press falls well before the automatic start;
    // otherwise the test could not tell which of the two started play.
    ui_->ShowInitLoading(false);
    Run(0.05f);
    ASSERT_TRUE(app::PointerPress::Reachable(button));
    app::PointerPress press;
    // A press is spread over several frames. Step() returns true when it is finished, and each
    // round in between runs the scene so that the UI can react.
    ASSERT_TRUE(press.Begin(button));
    while (!press.Step()) Run(0.02f);
    Run(0.02f);
    EXPECT_EQ(lobby_->playStartCount, 1);
    EXPECT_FALSE(Shown(ui_->LobbyUI));
    Run(2);
    EXPECT_EQ(lobby_->playStartCount, 1) << "the automatic call after the second started nothing";
}

TEST_F(ScreenTest, AHeldLobbyWaitsForItsButton) {
    // The hold is set before the stage load, so that the wait started there already finds it in
    // force.
    lobby_->holdAutoStart = true;
    GamePlayManager::instance()->LoadStage();
    Run(3);
    EXPECT_TRUE(Shown(ui_->LobbyUI));
    EXPECT_EQ(lobby_->playStartCount, 0);
    // Click() goes to the button component directly and not through the pointer, so it does not
    // matter here whether a cover lies over the button.
    lobby_->startPlayButton->GetComponent<engine::ui::Button>()->Click();
    Run(0.1f);
    EXPECT_EQ(lobby_->playStartCount, 1);
    EXPECT_FALSE(Shown(ui_->LobbyUI));
}

TEST_F(ScreenTest, StageLabelJoinsActAndStage) {
    // Both numbers are used as given: an act of 0 appears as 0 and is not raised to 1.
    lobby_->SetStageInfo(0, 3);
    EXPECT_EQ(lobby_->StageInfoText->text, "0_3");
}

}  // namespace
}  // namespace playtest
