// Stage buildings and their screens on stage 1: which site shows its zone for the current
// build quest, buying (price, oil notice, construction clip once, the build-end timing),
// the repair station's clips through its zone, the market's sales, the market arrow, the
// revival screen's two ways back, and a stage without build rows.
#include "WorldFixture.h"

#include "app/PointerPress.h"

#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/data/QuestData.h"
#include "game/data/TableDataManager.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"
#include "game/play/TankTargetArrow.h"
#include "game/save/UserDataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/LocalAdProvider.h"
#include "game/stage/Stage.h"
#include "game/stage/StageBuild.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIPopup_Market.h"
#include "game/ui/UIPopup_Repair.h"
#include "game/ui/UIPopup_Revival.h"
#include "game/ui/UI_BuildInfo.h"

#include <memory>
#include <string>

namespace worldtest {
namespace {

using game::BuildType;
using game::StageBuild;
using game::UserDataManager;

// A null object counts as not shown, so `EXPECT_FALSE(Shown(x))` also passes when x is missing.
// Only the object's own flag is read, so a shown child under a hidden parent still counts as
// shown.
bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }
bool Shown(const engine::Ref<engine::GameObject>& go) { return Shown(go.Get()); }
std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t ? t->text : "<none>"; }

// Runs each test on the live stage with the player's tank out of play, so a test that needs the
// tank has to switch its object on again. The helpers look the buildings up afresh on each call
// and drive the stage through the current quest and the saved oil count.
class BuildingTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function. Without this check the
        // setup would go on with a world that was never fully built.
        if (HasFatalFailure()) return;
        SidelinePlayer();
    }

    // Returns the first building of the type under the stage, or null if it has none. Several
    // tests use the result without checking it, so they rely on stage 1 having all four sites.
    StageBuild* Building(BuildType type) const {
        for (StageBuild* b : stage()->gameObject()->GetComponentsInChildren<StageBuild>(true))
            if (b->GetBuildType() == type) return b;
        return nullptr;
    }
    // Null when the site, its finished model or the model's Animation is missing, so callers
    // assert the result before reading clip lengths.
    engine::Animation* Clips(BuildType type) const {
        StageBuild* b = Building(type);
        return b && b->building ? b->building->GetComponent<engine::Animation>() : nullptr;
    }
    // Makes a Build quest for `goal` the current one and lets the buildings read it.
    void SetBuildQuest(game::QuestGoalType goal) {
        // The quest is written into the fixture's own member because the stage is handed a pointer
        // to it, not a copy. The pointer has to be set before OnBuild, which is when the buildings
        // react to the quest.
        quest_.QuestType = game::QuestType::Build;
        quest_.QuestGoalType = goal;
        quest_.GoalAmount = 1;
        stage()->questCurrentData = &quest_;
        stage()->OnBuild();
    }
    void SetOil(int oil) {
        UserDataManager* ud = UserDataManager::instance();
        // AddOil takes a change, not a total, so the difference is passed. With 12 oil held,
        // SetOil(5) adds -7.
        ud->AddOil(oil - ud->Oil(), false);
    }
    engine::GameObject* Stick() const { return game::UIPlay::instance()->Joystick()->gameObject(); }

    // Has to live as long as the stage may read it through questCurrentData; a local in
    // SetBuildQuest would leave that pointer dangling.
    game::QuestData quest_;
};

TEST_F(BuildingTest, OnlyTheCurrentBuildQuestsSiteShowsItsZoneAndPriceLabel) {
    // One row per quest: its goal, the one site that should show a zone, and whether the market
    // should count as open afterwards.
    struct Case {
        game::QuestGoalType goal;
        BuildType target;
        bool marketOpen;
    };
    for (Case c : {Case{game::QuestGoalType::Factory, BuildType::Factory, false},
                   Case{game::QuestGoalType::Market, BuildType::Market, true}}) {
        SCOPED_TRACE(static_cast<int>(c.goal));
        // Cleared before each case, so an open market afterwards can only come from this case's
        // OnBuild. The factory quest has to leave it closed.
        stage()->_isMarketOpen = false;
        SetBuildQuest(c.goal);
        EXPECT_FALSE(Building(BuildType::Radar)->uiBuildInfo) << "no label over a site no quest asked for";
        for (BuildType t : {BuildType::Market, BuildType::Factory, BuildType::Radar, BuildType::Repair}) {
            StageBuild* b = Building(t);
            ASSERT_NE(b, nullptr) << static_cast<int>(t);
            EXPECT_TRUE(Shown(b->notBuilding)) << "unbuilt: the site stands " << static_cast<int>(t);
            EXPECT_FALSE(Shown(b->building)) << static_cast<int>(t);
            // Comparing with `t == c.target` checks both directions: the target's zone is on and
            // the other three are off.
            EXPECT_EQ(Shown(b->range->gameObject()), t == c.target) << "zone of " << static_cast<int>(t);
            // Labels are checked only on the target here, since a label can exist without a
            // current quest: the market's has stood since play began.
            if (t == c.target) {
                EXPECT_TRUE(b->uiBuildInfo) << "price label of " << static_cast<int>(t);
            }
        }
        EXPECT_EQ(stage()->IsMarketOpen(), c.marketOpen);
        game::UI_BuildInfo* label = Building(c.target)->uiBuildInfo.Get();
        ASSERT_NE(label, nullptr);
        // The expected price comes from the stage 1 table row, so rebalancing the table does not
        // break the test.
        const game::BuildData* row = game::TableDataManager::instance()->GetBuildData(1, c.target);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(TextOf(label->text_Count), std::to_string(row->Price));
        EXPECT_EQ(TextOf(label->text_Name), c.goal == game::QuestGoalType::Market ? "Market" : "Factory");
    }
    // Another quest: no zone anywhere.
    quest_.QuestType = game::QuestType::Kill;
    // The stage still points at quest_, so changing its type and calling OnBuild again is enough;
    // the pointer need not be set a second time.
    stage()->OnBuild();
    EXPECT_FALSE(Shown(Building(BuildType::Factory)->range->gameObject()));
}

TEST_F(BuildingTest, BuyingTheMarketPlaysItsClipOnceAndTheQuestWaitsUntilAfterTheClip) {
    SetBuildQuest(game::QuestGoalType::Market);
    game::UIPopup_Market::SetActive(true);
    Run(0.1f);
    game::UIPopup_Market* popup = game::UIPopup_Market::GetInst();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Shown(popup->build)) << "an unbuilt market offers the build page";
    popup->Build_OnClick();

    StageBuild* market = Building(BuildType::Market);
    engine::Animation* anim = Clips(BuildType::Market);
    ASSERT_NE(anim, nullptr);
    // All later times are measured from the clip's real length, so a retimed clip does not break
    // the test. The lower bound catches a missing or tiny clip, for which the first wait of t -
    // 0.15 s would mean nothing.
    const float t = anim->Length(anim->clip);
    ASSERT_GT(t, 0.5f);
    // No frame runs between the click and these checks, so the saved record, the swapped models,
    // the closed build page and the started clip must all be done within the click itself.
    EXPECT_TRUE(UserDataManager::instance()->IsBuildingData("Market"));
    EXPECT_TRUE(stage()->IsMarketOpen());
    EXPECT_TRUE(Shown(market->building));
    EXPECT_FALSE(Shown(market->notBuilding));
    EXPECT_FALSE(market->uiBuildInfo) << "a standing building has no price label";
    EXPECT_EQ(TextOf(market->text_Name), "MARKET");
    EXPECT_FALSE(Shown(popup->build));
    EXPECT_TRUE(anim->IsPlaying(anim->clip));
    EXPECT_FALSE(Stick()->activeSelf()) << "the stick hides while the building goes up";

    // (time after the purchase, stick shown, sequence still running)
    struct Step {
        float at;
        bool stick, building;
    };
    // Time already run since the purchase. Each pass runs only the difference: with a 2 s clip the
    // waits are 1.85, 0.25, 0.3 and 0.2 s.
    float now = 0;
    // The steps bracket two events. The stick returns between t - 0.15 and t + 0.1, around the
    // clip's end, and the building sequence ends between t + 0.4 and t + 0.6.
    for (Step s : {Step{t - 0.15f, false, true}, Step{t + 0.1f, true, true}, Step{t + 0.4f, true, true},
                   Step{t + 0.6f, true, false}}) {
        Run(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_EQ(Stick()->activeSelf(), s.stick);
        EXPECT_EQ(market->IsBuilding(), s.building) << "the quest counts about t + 0.5 s after the purchase";
    }
    EXPECT_TRUE(Shown(popup->market)) << "the open market turns to its selling page";

    // Another purchase re-reads every building; the market stays as it is.
    Run(0.5f);
    // The clip must have stopped before OnBuild is called again, or a restart could not be told
    // from the first playback.
    ASSERT_FALSE(anim->IsPlaying(anim->clip));
    stage()->OnBuild();
    EXPECT_FALSE(anim->IsPlaying(anim->clip)) << "the construction clip plays once";
    EXPECT_FALSE(market->IsBuilding());
}

// The way a player (and the autopilot) does it: drive into the zone, tap the named buttons.
TEST_F(BuildingTest, DrivingIntoTheMarketZoneOpensItsScreenWhoseButtonsTakeTaps) {
    game::Player* p = player();
    p->gameObject()->SetActive(true);
    ReadQuestIntro();
    engine::Transform* zone = Building(BuildType::Market)->transform()->Find("Zone");
    ASSERT_NE(zone, nullptr);
    // Only x and z are taken from the zone, so the tank stays at ground height whatever the height
    // of the zone's node.
    p->transform()->SetPosition(engine::Vec3(zone->position().x, 0, zone->position().z));
    ASSERT_TRUE(RunUntil([] { return game::UIPopup_Market::GetActive(); }, 1)) << "the zone opens the market";
    Run(0.2f);
    engine::Transform* root = game::UIPopup_Market::GetInst()->transform();
    // Presses a button the way a pointer does: it must be reachable, then the press is stepped at
    // most four times with a frame between steps. A failed ASSERT leaves only the lambda, so the
    // test body goes on after it.
    auto tap = [&](const char* path) {
        engine::Transform* t = root->Find(path);
        ASSERT_NE(t, nullptr) << path;
        app::PointerPress press;
        ASSERT_TRUE(app::PointerPress::Reachable(t->gameObject())) << path;
        ASSERT_TRUE(press.Begin(t->gameObject())) << path;
        for (int i = 0; i < 4 && !press.Step(); ++i) Run(kFrame);
        Run(0.1f);
    };
    tap("build/btn_Build");
    EXPECT_TRUE(UserDataManager::instance()->IsBuildingData("Market"));
    // Construction must be over before the selling page is checked, since the market turns to it
    // only then.
    Run(StageBuild::kDefaultBuildTime + 1.f);
    // A path that is not found becomes null and so counts as hidden, which fails with the path in
    // the message.
    for (const char* path : {"market/btn_Sell_A_Dis", "market/btn_Sell_B_Dis", "market/btn_Sell_All_Dis"})
        EXPECT_TRUE(Shown(root->Find(path) ? root->Find(path)->gameObject() : nullptr)) << path << " with no oil";
    tap("btn_Close");
    EXPECT_FALSE(game::UIPopup_Market::GetActive());
}

TEST_F(BuildingTest, RepairStationPriceAndItsZoneClips) {
    const int price = game::TableDataManager::instance()->GetBuildData(1, BuildType::Repair)->Price;
    // With a price of zero, one oil less would be negative and the shortage case below would test
    // nothing real.
    ASSERT_GT(price, 0);
    game::UIPopup_Repair::SetActive(true);
    Run(0.1f);
    game::UIPopup_Repair* popup = game::UIPopup_Repair::GetInst();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->text_BuildPrice), std::to_string(price));

    // Both sides of the price limit are tried: one oil short must change nothing but show the
    // notice, and the exact price must build.
    SetOil(price - 1);
    popup->Build_OnClick();
    EXPECT_FALSE(UserDataManager::instance()->IsBuildingData("Repair")) << "one oil short builds nothing";
    EXPECT_EQ(UserDataManager::instance()->Oil(), price - 1);
    EXPECT_TRUE(Shown(popup->build));
    EXPECT_TRUE(Shown(game::UIGlobal::instance()->oilNotEnough));

    // The same popup is used again, since the refused purchase left its build page open.
    SetOil(price);
    popup->Build_OnClick();
    EXPECT_TRUE(UserDataManager::instance()->IsBuildingData("Repair"));
    EXPECT_EQ(UserDataManager::instance()->Oil(), 0) << "exactly the price builds and leaves no oil";
    EXPECT_FALSE(Shown(popup->build));
    Run(StageBuild::kDefaultBuildTime + 1.f);

    // The tank drives into the standing station's zone and out again.
    StageBuild* station = Building(BuildType::Repair);
    engine::Animation* anim = Clips(BuildType::Repair);
    ASSERT_NE(anim, nullptr);
    game::Player* p = player();
    p->gameObject()->SetActive(true);
    engine::Transform* zone = station->transform()->Find("RepairZone");
    ASSERT_NE(zone, nullptr);
    p->transform()->SetPosition(engine::Vec3(zone->position().x, 0, zone->position().z));
    // The tank is placed, not driven, so a few frames must pass for the zone to notice it. The
    // same wait follows when it leaves.
    Run(0.3f);
    EXPECT_TRUE(anim->IsPlaying("Build_Repair_Attack"));
    p->transform()->SetPosition(engine::Vec3(0, 0, 0));
    Run(0.3f);
    EXPECT_TRUE(anim->IsPlaying("Build_Repair_Idle"));
    EXPECT_FALSE(anim->IsPlaying("Build_Repair_Attack"));
}

TEST_F(BuildingTest, SellingOilPaysWholeGoldAndTheOffersTurnDisabled) {
    UserDataManager* ud = UserDataManager::instance();
    // Marks the market as built without a purchase, so the popup opens on its selling page and no
    // construction sequence runs.
    ud->SetBuildingData(BuildType::Market);
    // A fractional rate makes odd amounts of oil give half a gold, which shows whether payment is
    // rounded down.
    game::GamePlayManager::instance()->oilSellGoldAmount = 1.5f;
    game::UIPopup_Market::SetActive(true);
    Run(0.1f);
    game::UIPopup_Market* m = game::UIPopup_Market::GetInst();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(Shown(m->market));
    m->sellCountA = 7;  // 10.5 gold, paid as 10
    m->sellCountB = 30;

    struct Case {
        int oil;
        void (game::UIPopup_Market::*sell)();
        int oilLeft, goldGained;
    };
    // 7 oil at 1.5 is 10.5 and pays 10. Offer B takes 30 of 31, pays 45 and leaves 1. Selling all
    // 5 gives 7.5 and pays 7.
    for (Case c : {Case{7, &game::UIPopup_Market::SellA_OnClick, 0, 10},
                   Case{31, &game::UIPopup_Market::SellB_OnClick, 1, 45},
                   Case{5, &game::UIPopup_Market::SellAll_OnClick, 0, 7}}) {
        SCOPED_TRACE(c.oil);
        SetOil(c.oil);
        m->Refresh();
        // Gold adds up over the cases, so the gain is measured from just before each sale.
        const int gold = ud->Gold();
        EXPECT_EQ(TextOf(m->text_GetGoldCount_All), "x" + std::to_string(static_cast<int>(1.5f * c.oil)));
        (m->*c.sell)();
        EXPECT_EQ(ud->Oil(), c.oilLeft);
        EXPECT_EQ(ud->Gold() - gold, c.goldGained);
    }
    // Nothing left: every offer shows its disabled face.
    m->Refresh();
    // Offer A's label follows its fixed amount of 7, so it still reads x10 with no oil left, while
    // the label for selling all follows the oil held.
    EXPECT_EQ(TextOf(m->text_GetGoldCount_A), "x10");
    for (auto [on, off] : {std::pair{&m->btn_Sell_A, &m->btn_Sell_A_Dis}, std::pair{&m->btn_Sell_B, &m->btn_Sell_B_Dis},
                           std::pair{&m->btn_Sell_All, &m->btn_Sell_All_Dis}}) {
        EXPECT_FALSE(Shown(*on));
        EXPECT_TRUE(Shown(*off));
    }
    // The disabled face is all a tap can reach; selling what is not there changes nothing.
    m->SellA_OnClick();
    // A sale that skipped the stock check would show here as an oil count other than zero.
    EXPECT_EQ(ud->Oil(), 0);
}

TEST_F(BuildingTest, MarketArrowPointsAtTheMarketWhileTheCargoIsFull) {
    UserDataManager::instance()->SetBuildingData(BuildType::Market);
    stage()->OnBuild();
    game::Player* p = player();
    p->gameObject()->SetActive(true);
    p->transform()->SetPosition(engine::Vec3(6, 0, 12));
    SetOil(200);
    Run(0.2f);
    game::TankTargetArrow* arrow = p->tankTargetArrow.Get();
    ASSERT_NE(arrow, nullptr);
    // Also confirms that 200 oil is enough to bring the arrow up; its direction means nothing
    // while it is hidden.
    ASSERT_TRUE(arrow->isShow);
    // Height is dropped from both vectors, so only the heading on the ground is compared. A dot
    // product above 0.99 means the arrow is within about 8 degrees of the market.
    engine::Vec3 to = Building(BuildType::Market)->transform()->position() - arrow->transform()->position();
    to.y = 0;
    engine::Vec3 fwd = arrow->transform()->forward();
    fwd.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(fwd), glm::normalize(to)), 0.99f);
}

TEST_F(BuildingTest, RevivalGivesUpTheOilOrKeepsItAfterAWatchedVideo) {
    struct Case {
        int oil;
        bool watched;  // false: the give-up button
        int oilAfter;
    };
    // An ad network on which every video fails.
    game::LocalAdOptions failing;
    failing.presentation = game::LocalAdOptions::Presentation::Timer;
    failing.showFailRate = 1;
    // The provider is handed over with its options already set, before any revival screen opens,
    // so each video started in the loop fails.
    game::AdsManager::instance()->UseProvider(std::make_unique<game::LocalAdProvider>(failing));
    // Giving up with 12 oil loses it, giving up with none stays at zero, and a watched video keeps
    // all 12. Each case ends with the tank back in play, so the next can destroy it again.
    for (Case c : {Case{12, false, 0}, Case{0, false, 0}, Case{12, true, 12}}) {
        SCOPED_TRACE(c.oil);
        game::Player* p = player();
        p->gameObject()->SetActive(true);
        SetOil(c.oil);
        p->tankHealth->TakeDamage(1e6f, true);
        // 1.3 s and then 0.4 s more, 1.7 s in all, bracket the 1.5 s delay from both sides.
        Run(1.3f);
        EXPECT_FALSE(game::UIPopup_Revival::GetActive()) << "the screen waits 1.5 s";
        Run(0.4f);
        ASSERT_TRUE(game::UIPopup_Revival::GetActive());
        game::UIPopup_Revival* popup = game::UIPopup_Revival::GetInst();
        EXPECT_EQ(TextOf(popup->text_KeepCount), std::to_string(c.oil));

        // The video fails, and the tank keeps waiting.
        popup->Revival_OnClick();
        Run(1.f);
        ASSERT_TRUE(game::UIPopup_Revival::GetActive()) << "a failed video leaves the screen open";
        EXPECT_FALSE(p->gameObject()->activeSelf()) << "and the tank destroyed";
        EXPECT_EQ(UserDataManager::instance()->Oil(), c.oil);

        // The provider never lets a video succeed, so the watched case calls the revival step
        // directly.
        if (c.watched)
            popup->OnRevival();
        else
            popup->Close_OnClick();
        Run(1.5f);
        EXPECT_FALSE(game::UIPopup_Revival::GetActive());
        EXPECT_TRUE(p->gameObject()->activeSelf()) << "the tank is back";
        EXPECT_EQ(UserDataManager::instance()->Oil(), c.oilAfter);
    }
}

TEST_F(BuildingTest, AStageWithoutBuildRowsBuildsNothingAndKeepsRunning) {
    // Drops all of stage 1's build rows, so price lookups for this stage find nothing.
    game::TableDataManager::instance()->BuildDatas.erase(1);
    // The factory's label is made now, after the rows are gone (the market's stands since play began).
    SetBuildQuest(game::QuestGoalType::Factory);
    game::UI_BuildInfo* label = Building(BuildType::Factory)->uiBuildInfo.Get();
    ASSERT_NE(label, nullptr) << "the zone still shows where to build";
    EXPECT_EQ(TextOf(label->text_Count), "") << "a label without a row stays empty";

    // Some oil is held so that a purchase wrongly made without a row would show in the saved
    // buildings or in the oil count.
    SetOil(50);
    game::UIPopup_Repair::SetActive(true);
    game::UIPopup_Market::SetActive(true);
    Run(0.1f);
    game::UIPopup_Market::GetInst()->Build_OnClick();
    game::UIPopup_Repair::GetInst()->Build_OnClick();
    Run(0.5f);
    EXPECT_FALSE(UserDataManager::instance()->IsBuildingData("Market"));
    EXPECT_FALSE(UserDataManager::instance()->IsBuildingData("Repair"));
    EXPECT_EQ(UserDataManager::instance()->Oil(), 50);
    // Construction hides the stick, so a visible stick shows that no building sequence was started
    // by either click.
    EXPECT_TRUE(Stick()->activeSelf());
}

}  // namespace
}  // namespace worldtest
