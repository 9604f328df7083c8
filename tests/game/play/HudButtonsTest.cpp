// The HUD's buttons: the faces of the shop and tank buttons from the saved tutorials and
// during a tutorial, taps reaching their handlers, the tank quest badge, and the debug
// panel behind the debug mode.
#include "HudFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/UIMessageProcess.h"
#include "game/data/QuestData.h"
#include "game/play/GamePlayManager.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/ui/UIPlay.h"

#include <functional>

using namespace game;

namespace playtest {
namespace {

// An empty reference counts as hidden. Only the object's own switch is read, so a hidden parent
// makes no difference.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
// A button is raised by a canvas component of its own, so having one is the sign; lowering it
// means that the component is gone.
bool Raised(const engine::Ref<engine::GameObject>& go) { return go && go->GetComponent<engine::ui::Canvas>(); }

// Which of the six button objects are active, in the order unlocked, locked, tutorial, first for
// the shop and then for the tank. One comparison of the whole set also catches two faces showing
// at once.
struct Faces {
    bool shopUnlock, shopLock, shopTutorial, tankUnlock, tankLock, tankTutorial;
    bool operator==(const Faces&) const = default;
};
// Lets a failed comparison print the faces as digits. With nothing seen the text is "shop 010 tank
// 010".
std::ostream& operator<<(std::ostream& o, const Faces& f) {
    return o << "shop " << f.shopUnlock << f.shopLock << f.shopTutorial << " tank " << f.tankUnlock << f.tankLock
             << f.tankTutorial;
}

class HudButtons : public HudTest {
protected:
    Faces Read() const {
        // The values are matched to the fields by position, so this order has to stay the same as
        // in Faces.
        return {Shown(hud_->btn_ShopUnLock), Shown(hud_->btn_ShopLock), Shown(hud_->btn_ShopUnLockTutorial),
                Shown(hud_->btn_TankUnLock), Shown(hud_->btn_TankLock), Shown(hud_->btn_TankUnLockTutorial)};
    }
    // Replaces the whole saved list, so nothing carries over from one case to the next.
    void Seen(std::vector<TutorialType> seen) { UserDataManager::instance()->tutorialData.TutorialDatas = std::move(seen); }
};

TEST_F(HudButtons, EachButtonShowsOneFaceFromTheSavedTutorials) {
    struct Case {
        const char* name;
        std::vector<TutorialType> seen;
        Faces faces;
    };
    // The two buttons depend on different tutorials: the opened shop box unlocks only the shop,
    // and the equipped soldier only the tank. The last case lists both in reverse order, which
    // must not matter.
    const Case cases[] = {
        {"nothing seen", {}, {false, true, false, false, true, false}},
        {"shop box opened", {TutorialType::ShopBoxOpen}, {true, false, false, false, true, false}},
        {"soldier equipped", {TutorialType::SoldierEquip}, {false, true, false, true, false, false}},
        {"both", {TutorialType::SoldierEquip, TutorialType::ShopBoxOpen}, {true, false, false, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seen(c.seen);
        // Both tutorial faces are forced on first, so InitUI has to hide them itself and cannot
        // pass by leaving them alone.
        hud_->btn_ShopUnLockTutorial->SetActive(true);
        hud_->btn_TankUnLockTutorial->SetActive(true);
        hud_->InitUI();
        EXPECT_EQ(Read(), c.faces);
        // With no tutorial running, OnTutorial sets the same faces.
        hud_->btn_ShopUnLockTutorial->SetActive(true);
        hud_->OnTutorial();
        EXPECT_EQ(Read(), c.faces);
    }
}

TEST_F(HudButtons, ARunningTutorialRaisesItsButtonUntilItIsPressed) {
    struct Case {
        TutorialType tutorial;
        Faces during, afterPress;
        bool shop;  // the shop's tutorial button, else the tank's
    };
    // While a tutorial runs, its button shows the tutorial face alone and the other button stays
    // locked. After the press the face is the locked one again, because the saved list is still
    // empty: pressing does not by itself mark the tutorial as seen.
    const Case cases[] = {
        {TutorialType::ShopBoxOpen, {false, false, true, false, true, false}, {false, true, false, false, true, false}, true},
        {TutorialType::SoldierEquip, {false, true, false, false, false, true}, {false, true, false, false, true, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tutorial));
        Seen({});
        hud_->InitUI();
        // Set after InitUI, so that the change of faces comes from OnTutorial.
        GamePlayManager::instance()->currentTutorialType = c.tutorial;
        hud_->OnTutorial();
        EXPECT_EQ(Read(), c.during);
        const engine::Ref<engine::GameObject> raised = c.shop ? hud_->btn_ShopUnLockTutorial : hud_->btn_TankUnLockTutorial;
        EXPECT_TRUE(Raised(raised)) << "drawn and tapped above the tutorial's dimming";
        if (c.shop)
            hud_->Shop_OnClick();
        else
            hud_->Soldier_OnClick();
        EXPECT_EQ(Read(), c.afterPress);
        EXPECT_FALSE(Raised(raised));
    }
    // The other tutorial's press changes no face.
    GamePlayManager::instance()->currentTutorialType = TutorialType::ShopBoxOpen;
    hud_->OnTutorial();
    // The shop's tutorial is running here, so a press on the tank button must leave the shop's
    // tutorial face up.
    hud_->Soldier_OnClick();
    EXPECT_TRUE(Shown(hud_->btn_ShopUnLockTutorial));
}

TEST_F(HudButtons, TapsReachTheirHandlers) {
    // An empty list would let the loop below pass without checking a single button.
    ASSERT_FALSE(hud_->buttons.empty());
    for (const UIPlayButton& b : hud_->buttons) {
        SCOPED_TRACE(b.onClick);
        ASSERT_TRUE(b.button);
        EXPECT_NE(b.button->GetComponent<engine::ui::Button>(), nullptr);
    }
    // Clicks the real button that was saved with the given handler name, so the link from button
    // to handler is tested along with the handler. FAIL leaves only this lambda, not the test, and
    // it needs a void return type, which holds as long as Click returns void.
    auto tap = [&](const std::string& handler) {
        for (const UIPlayButton& b : hud_->buttons)
            if (b.onClick == handler) return b.button->GetComponent<engine::ui::Button>()->Click();
        FAIL() << "no button for " << handler;
    };
    CameraController* cam = CameraController::instance();
    // Starting at 2 leaves room both ways: one step in gives 1, and two steps out from there give
    // 3.
    cam->zoomLevel = 2;
    tap("OnCameraZoomIn");
    EXPECT_EQ(cam->zoomLevel, 1);
    tap("OnCameraZoomOut");
    tap("OnCameraZoomOut");
    EXPECT_EQ(cam->zoomLevel, 3);
    // An unknown name is reported by the return value and is not an error.
    EXPECT_FALSE(hud_->RunButtonHandler("NoSuchHandler"));
}

TEST_F(HudButtons, TankQuestBadgeShowsForTheSoldierLevelQuestOnly) {
    // The two quests differ only in their goal, so the badge has to depend on the goal type as
    // well as on the quest type.
    QuestData levelSoldier, levelTank;
    levelSoldier.QuestType = levelTank.QuestType = QuestType::LevelUp;
    levelSoldier.QuestGoalType = QuestGoalType::Soldier;
    levelTank.QuestGoalType = QuestGoalType::Tank;
    struct Case {
        const QuestData* quest;
        bool active, badge;
    };
    for (Case c : {Case{&levelSoldier, true, true}, Case{&levelSoldier, false, false}, Case{&levelTank, true, false},
                   Case{nullptr, true, false}}) {
        stage_->questCurrentData = c.quest;
        // The badge is set to the opposite of what is expected, so the call has to change it in
        // every case. The null quest shows that having no current quest hides it.
        hud_->tankQuestNoti->SetActive(!c.badge);
        hud_->OnOffQuestUI(c.active);
        EXPECT_EQ(Shown(hud_->tankQuestNoti), c.badge);
    }
}

TEST_F(HudButtons, DebugPanelFollowsTheBusAndItsButtonsNeedTheDebugMode) {
    GameManager* gm = GameManager::instance();
    UserDataManager* ud = UserDataManager::instance();
    // The lambdas below cannot capture a member by its name, so they take this local copy.
    UIPlay* hud = hud_;
    EXPECT_FALSE(Shown(hud_->debugUI)) << "hidden when the HUD is made";

    struct Case {
        const char* name;
        std::function<void()> click;
        std::function<int()> value;  // what the click changes
    };
    // Flags and counters are all read as int, so one kind of case covers both the toggles and the
    // buttons that add something.
    const Case cases[] = {
        {"rv ads", [hud] { hud->OnRvAdsOff_OnClick(); }, [gm] { return int(gm->RvAdsOn); }},
        {"inter ads", [hud] { hud->OnInterAdsOff_OnClick(); }, [gm] { return int(gm->InterAdsOn); }},
        {"badge", [hud] { hud->OnAddBadge_OnClick(); }, [ud] { return ud->userItemData.badge; }},
        {"key", [hud] { hud->OnAddKey_OnClick(); }, [ud] { return ud->userItemData.key; }},
    };
    gm->DebugMode = false;
    // Each button is clicked twice, first with the debug mode off and then on. Only the fact of a
    // change is compared, since a toggle may go either way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = c.value();
        c.click();
        EXPECT_EQ(c.value(), before) << "nothing without the debug mode";
        gm->DebugMode = true;
        c.click();
        EXPECT_NE(c.value(), before);
        gm->DebugMode = false;
    }

    // The loop has already flipped both flags, so they are set afresh here. Giving them different
    // values makes a mix-up of the two labels visible.
    gm->RvAdsOn = false;
    gm->InterAdsOn = true;
    UIMessage on;
    on.messageID = UIMessageDefine::EnableDebugUI;
    // The debug mode is off at this point, so the message alone opens the panel; the mode guards
    // only the buttons on it.
    UIMessageProcess::instance()->ProcessMessage(on);
    EXPECT_TRUE(Shown(hud_->debugUI));
    EXPECT_EQ(hud_->text_Debug_RvAds->text, "RV Ads False");
    EXPECT_EQ(hud_->text_Debug_InterAds->text, "Inter Ads True");
    gm->DebugMode = true;
    // The click flips the flag and has to rewrite the label in the same call, as no message is
    // sent in between.
    hud_->OnRvAdsOff_OnClick();
    EXPECT_EQ(hud_->text_Debug_RvAds->text, "RV Ads True");

    UIMessage other;
    other.messageID = UIMessageDefine::SelectStuff;
    UIMessageProcess::instance()->ProcessMessage(other);
    EXPECT_TRUE(Shown(hud_->debugUI)) << "other kinds are ignored";

    // DebugMode is still on from above and SkipAds is set here, so that closing the panel has both
    // to clear.
    gm->SkipAds = true;
    hud_->OnDebugOff_OnClick();
    EXPECT_FALSE(Shown(hud_->debugUI)) << "the panel hides through the bus";
    EXPECT_FALSE(gm->DebugMode);
    EXPECT_FALSE(gm->SkipAds);
}

}  // namespace
}  // namespace playtest
