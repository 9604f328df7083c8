// The local ad network: loads that find an ad or none, shows that fail at the set rate, an
// ad without a window that completes on its own, the full-screen ad's buttons (a rewarded
// video pays only when watched to the end), and a network set to hang.
#include "game/services/LocalAdProvider.h"

#include "app/GameApp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/services/AdOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::AdKind;
using game::LocalAdOptions;
using game::LocalAdProvider;

// Every event the network sends, as one line of text.
struct Journal : game::AdProviderListener {
    // Kept in order of arrival. TakeLines empties it, so each check sees just what came since the
    // one before.
    std::vector<std::string> lines;
    void OnSdkInitialized() override { lines.push_back("initialised"); }
    void OnAdLoaded(AdKind k, const game::AdEventInfo&) override { lines.push_back(std::string("loaded ") + AdKindName(k)); }
    void OnAdLoadFailed(AdKind k, int code) override {
        lines.push_back(std::string("load failed ") + AdKindName(k) + " " + std::to_string(code));
    }
    void OnAdDisplayed(AdKind k, const game::AdEventInfo& i) override {
        lines.push_back(std::string("displayed ") + AdKindName(k) + " " + i.placement);
    }
    // The placement is left out here, unlike in the displayed line, so failed shows are matched by
    // kind and code alone.
    void OnAdDisplayFailed(AdKind k, const game::AdEventInfo&, int code) override {
        lines.push_back(std::string("display failed ") + AdKindName(k) + " " + std::to_string(code));
    }
};

// Holds one scene for the test and one network at a time. Time moves when the test ticks it,
// mostly through Run, and the network's answers collect in journal_ until TakeLines picks them up.
class LocalAdProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterAllTypes();
        const char* assets = std::getenv("TANK_ASSETS");
        // The TANK_ASSETS environment variable wins over the folder compiled in, so the same test
        // binary can run against assets kept elsewhere.
        engine::Resources::SetRoot(assets ? assets : TANK_ASSETS_DIR);
        scene_ = std::make_unique<engine::Scene>();
    }
    void TearDown() override {
        // The network reports to journal_, which is declared last and so would be destroyed first.
        // Dropping the network here ends it before its listener and before the scene.
        net_.reset();
        scene_.reset();
        engine::Template::ClearCache();
    }
    // A network with these options, initialised and with both kinds loaded.
    LocalAdProvider& Start(LocalAdOptions o) {
        // Overrides whatever the caller set, so that the Run below, three steps of 0.25 s, surely
        // gets past the load time. The answers to both loads are then already in the journal,
        // which is why many tests call TakeLines first.
        o.loadSeconds = 0.5f;
        // A second call destroys the network of the first, so a reference returned earlier must
        // not be used after it.
        net_ = std::make_unique<LocalAdProvider>(o);
        net_->Initialize(&journal_);
        net_->Load(AdKind::All);
        Run(0.75f);
        return *net_;
    }
    // Moves in whole steps of 0.25 s and rounds up: Run(0.75f) takes three steps, and Run(0.3f)
    // would take two. The network is ticked before the scene in each step.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) {
            net_->Tick(0.25f);
            scene_->Tick(0.25f);
        }
    }
    std::vector<std::string> TakeLines() { return std::exchange(journal_.lines, {}); }

    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<LocalAdProvider> net_;
    Journal journal_;
};

// An ad without a window that lasts one second, so Run(0.75f) ends before it is over and another
// 0.5 s takes it past the end.
LocalAdOptions Timer() {
    LocalAdOptions o;
    o.presentation = LocalAdOptions::Presentation::Timer;
    o.headlessSeconds = 1;
    return o;
}
// A full-screen ad with a countdown of two seconds. Tests act at 1 or 1.25 s to be early and at
// 2.25 s to be late.
LocalAdOptions Overlay() {
    LocalAdOptions o;
    o.presentation = LocalAdOptions::Presentation::Overlay;
    o.seconds = 2;
    return o;
}

TEST_F(LocalAdProviderTest, WithoutAWindowAnAdCompletesAfterItsTime) {
    LocalAdProvider& net = Start(Timer());
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"initialised", "loaded interstitial", "loaded rewarded"}));
    ASSERT_TRUE(net.IsReady(AdKind::Rewarded));
    net.Show(AdKind::Rewarded, "RV_Revival");
    // The interstitial was loaded, as the journal has just shown, so the ad on screen is what
    // makes this false.
    EXPECT_FALSE(net.IsReady(AdKind::Interstitial)) << "nothing else shows while an ad is up";
    Run(0.75f);
    EXPECT_TRUE(TakeLines().empty());
    // 0.75 s was too short for the one-second ad. These two steps bring the total to 1.25 s.
    Run(0.5f);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"displayed rewarded RV_Revival"});
    EXPECT_FALSE(net.IsReady(AdKind::Rewarded)) << "a shown ad is used up";
    EXPECT_EQ(net.Overlay(), nullptr);
}

TEST_F(LocalAdProviderTest, FailureSettingsAnswerTheWayANetworkFails) {
    struct Case {
        const char* name;
        float noFill, showFail;
        bool offline;
        std::vector<std::string> afterShow;
    };
    const std::string noFill = "load failed rewarded " + std::to_string(LocalAdProvider::kNoFill);
    // Rates of 0 and 1 leave nothing to chance, so no seed is set. Without a fill or a connection
    // there is no ad to show and the answer is kNotLoaded. With a failing show the ad did load, so
    // the code is kShowFailed.
    const Case cases[] = {
        {"no fill", 1, 0, false, {"display failed rewarded " + std::to_string(LocalAdProvider::kNotLoaded)}},
        {"show fails", 0, 1, false, {"display failed rewarded " + std::to_string(LocalAdProvider::kShowFailed)}},
        {"offline", 0, 0, true, {"display failed rewarded " + std::to_string(LocalAdProvider::kNotLoaded)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalAdOptions o = Timer();
        o.noFillRate = c.noFill;
        o.showFailRate = c.showFail;
        o.offline = c.offline;
        LocalAdProvider& net = Start(o);
        EXPECT_EQ(net.HasInternet(), !c.offline);
        // showFail is left out on purpose, as it does not touch loading. The offline case also has
        // to report kNoFill for its load.
        const bool filled = c.noFill == 0 && !c.offline;
        EXPECT_EQ(net.IsReady(AdKind::Rewarded), filled);
        const std::vector<std::string> loads = TakeLines();
        // The text searched for names the rewarded kind, so the interstitial that Start loads as
        // well does not add to the count.
        EXPECT_EQ(std::count(loads.begin(), loads.end(), noFill), filled ? 0 : 1);
        net.Show(AdKind::Rewarded, "RV_Revival");
        EXPECT_TRUE(TakeLines().empty()) << "answers come in a later frame, never inside Show";
        Run(2);
        EXPECT_EQ(TakeLines(), c.afterShow);
        EXPECT_FALSE(net.IsShowing());
    }
}

TEST_F(LocalAdProviderTest, NoFillAtARateIsDrawnFromItsOwnSeed) {
    auto failures = [this](uint32_t seed) {
        LocalAdOptions o = Timer();
        o.noFillRate = 0.5f;
        o.seed = seed;
        // Built by hand because Start would put loads of its own ahead of the 200 counted here.
        // Each call makes a new network, so the draws begin again from the seed.
        net_ = std::make_unique<LocalAdProvider>(o);
        net_->Initialize(&journal_);
        std::string pattern;
        for (int i = 0; i < 200; ++i) {
            TakeLines();
            net_->Load(AdKind::Interstitial);
            // The load's answer has to arrive within this tick, or a load still under way would be
            // written down as a miss.
            net_->Tick(1);
            const bool ready = net_->IsReady(AdKind::Interstitial);
            pattern += ready ? '+' : '-';
            if (ready) {
                net_->Show(AdKind::Interstitial, "Inter");
                net_->Tick(5);  // completes, frees the slot
            }
        }
        return pattern;
    };
    const std::string a = failures(7);
    EXPECT_EQ(a, failures(7)) << "the same seed fails the same loads";
    const auto misses = std::count(a.begin(), a.end(), '-');
    // At a rate of 0.5, 200 loads should miss about 100 times, with a standard deviation near 7.
    // The bounds are more than five deviations away, so they catch a rate that is ignored without
    // depending on the exact draws.
    EXPECT_GT(misses, 60);
    EXPECT_LT(misses, 140);
}

TEST_F(LocalAdProviderTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    LocalAdProvider& net = Start(Overlay());
    TakeLines();
    net.Show(AdKind::Rewarded, "RV_Shop_Gold");
    game::AdOverlay* o = net.Overlay();
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->btn_AdSkip->activeSelf());
    EXPECT_FALSE(o->btn_AdClose->activeSelf()) << "no close button before the end";
    EXPECT_TRUE(o->titleReward->activeSelf() && !o->title->activeSelf()) << "a rewarded video is titled as one";
    Run(1);
    o->Close_OnClick();  // a tap that could not have happened does nothing
    Run(0.25f);
    EXPECT_TRUE(TakeLines().empty());
    // 1.25 s into a countdown of two, so the skip comes early. It must end in kClosedEarly and not
    // in a displayed line, which is what keeps the reward from being paid.
    o->Skip_OnClick();
    Run(0.25f);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"display failed rewarded " + std::to_string(LocalAdProvider::kClosedEarly)});
    EXPECT_EQ(net.Overlay(), nullptr);

    net.Load(AdKind::Rewarded);
    Run(0.75f);
    TakeLines();
    net.Show(AdKind::Rewarded, "RV_Shop_Gold");
    // The first overlay is gone, so the pointer has to be fetched again for the second ad.
    o = net.Overlay();
    ASSERT_NE(o, nullptr);
    // Nine steps, one past the two-second countdown. The buttons must have changed places by now,
    // with close on and skip off.
    Run(2.25f);
    EXPECT_TRUE(o->btn_AdClose->activeSelf());
    EXPECT_FALSE(o->btn_AdSkip->activeSelf());
    EXPECT_TRUE(TakeLines().empty()) << "the ad stays until it is closed";
    o->Close_OnClick();
    Run(0.25f);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"displayed rewarded RV_Shop_Gold"});
}

TEST_F(LocalAdProviderTest, AnInterstitialClosesOnlyAfterItsCountdown) {
    LocalAdProvider& net = Start(Overlay());
    TakeLines();
    net.Show(AdKind::Interstitial, "Inter");
    game::AdOverlay* o = net.Overlay();
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->btn_AdSkip->activeSelf()) << "an interstitial has no early close";
    EXPECT_TRUE(o->title->activeSelf() && !o->titleReward->activeSelf());
    // Calls the handler directly although its button is hidden. The handler itself has to ignore
    // it for an interstitial.
    o->Skip_OnClick();
    Run(0.5f);
    EXPECT_TRUE(TakeLines().empty());
    // Together with the 0.5 s above this makes 2.25 s, just past the countdown, so the close is
    // now accepted.
    Run(1.75f);
    o->Close_OnClick();
    Run(0.25f);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"displayed interstitial Inter"});
}

TEST_F(LocalAdProviderTest, AHangingAdSaysNothingUntilTakenDown) {
    // Taken by value, since the elements of an initializer list are const and hang has to be set
    // on each.
    for (LocalAdOptions o : {Timer(), Overlay()}) {
        SCOPED_TRACE(static_cast<int>(o.presentation));
        o.hang = true;
        LocalAdProvider& net = Start(o);
        TakeLines();
        net.Show(AdKind::Rewarded, "RV_Revival");
        Run(30);
        EXPECT_TRUE(TakeLines().empty());
        EXPECT_TRUE(net.IsShowing());
        // Null for the timer kind, which opens no window, so the button is checked for the overlay
        // kind alone.
        if (game::AdOverlay* ov = net.Overlay()) {
            EXPECT_FALSE(ov->btn_AdClose->activeSelf()) << "no way out of a stuck ad";
        }
        net.Abort(AdKind::Rewarded);
        EXPECT_TRUE(TakeLines().empty()) << "an ad not seen through is not reported displayed";
        EXPECT_FALSE(net.IsShowing());
        EXPECT_EQ(net.Overlay(), nullptr);
    }
    // An ad that ran out but was never closed counts as seen when taken down.
    LocalAdProvider& net = Start(Overlay());
    TakeLines();
    net.Show(AdKind::Rewarded, "RV_Revival");
    Run(3);
    // Three seconds are past the countdown of two and hang is off, so the video was watched
    // through. Abort reports it inside the call, and no tick is needed before the journal is read.
    net.Abort(AdKind::Rewarded);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"displayed rewarded RV_Revival"});
}

}  // namespace
