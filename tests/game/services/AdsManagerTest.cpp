// The ads manager: the interstitial pacing test, every way a request is answered (once,
// with the right value), the tank's protection and the game's stillness around an ad, two
// requests at once, the time stamps, and the watchdog over a network that never answers.
#include "AdsFixture.h"

#include <string>

namespace adstest {
namespace {

using game::AdKind;
using game::AdsType;

TEST_F(AdsFixture, PacingNeedsLevelStartTimeAndBothGaps) {
    struct Case {
        const char* name;
        float startLevel, interTimer, startTime, rvTimer;
        float lastInter, lastRv, level, now;
        bool pass;
    };
    // Both limits and gaps are inclusive. With an interstitial shown at 100 and a gap of 90, the
    // request at 189 is refused and the one at 190 passes; the rewarded gap of 30 works the same
    // way at 129 and 130.
    const Case cases[] = {
        {"fresh record: every value 0", 0, 0, 0, 0, 0, 0, 1, 0, true},
        {"level below the start level", 3, 0, 0, 0, 0, 0, 2, 100, false},
        {"level at the start level", 3, 0, 0, 0, 0, 0, 3, 100, true},
        {"before the start time", 0, 0, 60, 0, 0, 0, 1, 59.9f, false},
        {"at the start time", 0, 0, 60, 0, 0, 0, 1, 60, true},
        {"too soon after an interstitial", 0, 90, 0, 0, 100, 0, 1, 189, false},
        {"the interstitial gap has passed", 0, 90, 0, 0, 100, 0, 1, 190, true},
        {"too soon after a rewarded video", 0, 0, 0, 30, 0, 100, 1, 129, false},
        {"the rewarded gap has passed", 0, 0, 0, 30, 0, 100, 1, 130, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads->interstitialStartLevel = c.startLevel;
        ads->interstitialTimer = c.interTimer;
        ads->interstitialStartTime = c.startTime;
        ads->rvInterstitialTimer = c.rvTimer;
        ads->lastInterstitialShowTime = c.lastInter;
        ads->lastRvInterstitialShowTime = c.lastRv;
        // Level and time are passed in, so the cases need neither a stage nor a running clock.
        EXPECT_EQ(ads->PacingPasses(c.level, c.now), c.pass);
    }
    // Without a stage the readiness test uses level 1.
    ads->lastInterstitialShowTime = ads->lastRvInterstitialShowTime = 0;
    ads->interstitialStartLevel = 2;
    ads->interstitialTimer = ads->interstitialStartTime = ads->rvInterstitialTimer = 0;
    EXPECT_FALSE(ads->IsInterReady());
    ads->interstitialStartLevel = 1;
    // The fake network has no ad ready here, so this readiness answers for the pacing alone and
    // not for whether an ad is loaded.
    EXPECT_TRUE(ads->IsInterReady());
}

// What a request is answered, whatever happens after it; in every case exactly once, with
// the tank's protection lifted and the game running again afterwards.
struct RequestCase {
    const char* name;
    std::function<void(AdsFixture&)> before;  // set up the network and switches
    std::function<void(AdsFixture&)> after;   // what the network does once asked
    // The exact list of answers is compared, so a missing answer fails as much as a double one.
    std::vector<int> answers;
    // How often the network was asked to show an ad; 0 means the request was settled before it got
    // that far.
    size_t shows;
};

class AdsRequestTest : public AdsFixture {
protected:
    void Check(const RequestCase& c, bool rewarded) {
        SCOPED_TRACE(c.name);
        // Both kinds start out ready, and the case's own set-up step runs afterwards so that it
        // can take them away again.
        fake->ready = {AdKind::Rewarded, AdKind::Interstitial};
        if (c.before) c.before(*this);
        if (rewarded) ads->ShowReward(AdsType::RV_Revival, Record());
        else ads->ShowInter(Record());
        if (c.after) c.after(*this);
        // Six frames of 0.25 seconds, giving delayed actions time to run before the protection and
        // the clock are checked.
        Run(1.5f);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(fake->shows.size(), c.shows);
        EXPECT_FALSE(play->isDamageOff) << "the tank is protected only while the ad is up";
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
        EXPECT_EQ(ads->Showing(), AdKind::None);
        // A late or repeated event from the network answers nobody a second time.
        const AdKind kind = rewarded ? AdKind::Rewarded : AdKind::Interstitial;
        // Both possible events are sent after the request is closed; the list of answers must stay
        // as it was.
        fake->Displayed(kind);
        fake->Failed(kind);
        EXPECT_EQ(answers, c.answers);
    }
};

void DebugSwitch(AdsFixture& f, bool rvOn, bool interOn) {
    f.gm->DebugMode = true;
    f.gm->RvAdsOn = rvOn;
    f.gm->InterAdsOn = interOn;
}

TEST_F(AdsRequestTest, RewardedVideoAnswers) {
    // The stillness and the protection are checked before Displayed is sent, because that event
    // closes the request and the game runs on.
    const auto shown = [](AdsFixture& f) {
        EXPECT_EQ(engine::Time::timeScale(), 0.f) << "the game stands still under the ad";
        EXPECT_TRUE(f.play->isDamageOff);
        f.fake->Displayed(AdKind::Rewarded);
    };
    // For a rewarded video 1 means the reward is granted and 0 that it is not. Debug mode with
    // videos off is the one case that grants without showing anything: answer 1, shows 0.
    const RequestCase cases[] = {
        {"watched to the end", nullptr, shown, {1}, 1},
        {"debug mode with videos on still shows one", [](AdsFixture& f) { DebugSwitch(f, true, true); }, shown, {1}, 1},
        {"debug mode with videos off grants at once", [](AdsFixture& f) { DebugSwitch(f, false, true); }, nullptr, {1}, 0},
        {"no internet", [](AdsFixture& f) { f.fake->internet = false; }, nullptr, {0}, 0},
        {"no video ready", [](AdsFixture& f) { f.fake->ready.clear(); }, nullptr, {0}, 0},
        {"network not initialised", [](AdsFixture& f) { f.fake->initialized = false; }, nullptr, {0}, 0},
        {"videos switched off remotely", [](AdsFixture& f) { f.ads->rewardedAdsDisabled = true; }, nullptr, {0}, 0},
        {"display failed or closed early", nullptr, [](AdsFixture& f) { f.fake->Failed(AdKind::Rewarded); }, {0}, 1},
    };
    // All cases share one fixture, so each switch a set-up step may have changed is put back
    // first; otherwise the "no internet" case would spoil the ones after it.
    for (const RequestCase& c : cases) {
        answers.clear();
        fake->shows.clear();
        gm->DebugMode = false;
        gm->RvAdsOn = gm->InterAdsOn = true;
        fake->internet = fake->initialized = true;
        ads->rewardedAdsDisabled = false;
        Check(c, true);
    }
}

TEST_F(AdsRequestTest, InterstitialAnswers) {
    // The answers differ from those of rewarded videos: an interstitial gives 0 whether it was
    // shown, failed or was not ready, and 1 when there is no internet or debug mode has switched
    // it off. A caller cannot tell from 0 that an ad was seen.
    const RequestCase cases[] = {
        {"shown", nullptr, [](AdsFixture& f) { f.fake->Displayed(AdKind::Interstitial); }, {0}, 1},
        {"display failed", nullptr, [](AdsFixture& f) { f.fake->Failed(AdKind::Interstitial); }, {0}, 1},
        {"debug mode with interstitials off", [](AdsFixture& f) { DebugSwitch(f, true, false); }, nullptr, {1}, 0},
        {"no internet answers 1", [](AdsFixture& f) { f.fake->internet = false; }, nullptr, {1}, 0},
        {"none ready", [](AdsFixture& f) { f.fake->ready.clear(); }, nullptr, {0}, 0},
        {"switched off remotely", [](AdsFixture& f) { f.ads->interstitialsDisabled = true; }, nullptr, {0}, 0},
        // The readiness test looks at the quest id; showing looks at the stage number.
        {"start level 3 in stage 1", [](AdsFixture& f) { f.ads->interstitialStartLevel = 3; }, nullptr, {0}, 0},
    };
    for (const RequestCase& c : cases) {
        answers.clear();
        fake->shows.clear();
        gm->DebugMode = false;
        gm->RvAdsOn = gm->InterAdsOn = true;
        fake->internet = true;
        ads->interstitialsDisabled = false;
        // Start level 0 keeps the level rule from blocking the other cases; the last case raises
        // it to 3 for itself.
        ads->interstitialStartLevel = 0;
        Check(c, false);
    }
}

TEST_F(AdsFixture, NoAdReadyAsksTheNetworkForOne) {
    ads->ShowReward(AdsType::RV_Shop_Gold, Record());
    ads->ShowInter(Record());
    // Both callers are answered at once with 0; they do not wait for the loads that their requests
    // set off.
    EXPECT_EQ(answers, (std::vector<int>{0, 0}));
    EXPECT_EQ(fake->loads, (std::vector<AdKind>{AdKind::Rewarded, AdKind::Interstitial}));
}

TEST_F(AdsFixture, ASecondRewardedRequestTakesThePlaceOfTheFirstAndShowsNothingMore) {
    fake->ready = {AdKind::Rewarded};
    std::vector<int> first, second;
    ads->ShowReward(AdsType::RV_DropBox, [&](int r) { first.push_back(r); });
    // The fake removes an ad from its ready set when it is shown, so this request arrives with
    // none ready. It is still not answered 0: it takes over the ad on screen, and the first
    // callback is dropped without an answer.
    ads->ShowReward(AdsType::RV_Revival, [&](int r) { second.push_back(r); });
    EXPECT_EQ(fake->shows.size(), 1u) << "never two ads on screen";
    EXPECT_EQ(ads->adsType, AdsType::RV_Revival);
    fake->Displayed(AdKind::Rewarded);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<int>{1});
}

TEST_F(AdsFixture, TheVideoIsStampedWhenItStartsAndAFailureLeavesTheStamp) {
    fake->ready = {AdKind::Rewarded};
    // Moves the clock away from 0, so that a stamp can be told from the initial value.
    Run(2);
    ads->ShowReward(AdsType::RV_Revival, Record());
    const float started = ads->lastRvInterstitialShowTime;
    EXPECT_FLOAT_EQ(started, game::AdsManager::Now());
    EXPECT_GT(started, 1.f);
    engine::Time::SetTimeScale(1);  // let the game clock move on under the ad
    Run(1);
    fake->Failed(AdKind::Rewarded);
    // Now() is about one second past the start by this point, so a stamp renewed on failure would
    // show up here.
    EXPECT_FLOAT_EQ(ads->lastRvInterstitialShowTime, started);
    EXPECT_FLOAT_EQ(ads->lastInterstitialShowTime, 0);

    fake->ready = {AdKind::Rewarded};
    ads->ShowReward(AdsType::RV_Revival, Record());
    engine::Time::SetTimeScale(1);
    Run(1);
    fake->Displayed(AdKind::Rewarded);
    EXPECT_FLOAT_EQ(ads->lastRvInterstitialShowTime, game::AdsManager::Now()) << "stamped again when displayed";
    EXPECT_EQ(answers, (std::vector<int>{0, 1}));
}

TEST_F(AdsFixture, ADisplayedAdIsReloadedTwoSecondsLater) {
    fake->ready = {AdKind::Interstitial};
    ads->ShowInter(Record());
    fake->Displayed(AdKind::Interstitial);
    // Forgets earlier loads, so that what is counted below can only be the reload.
    fake->loads.clear();
    // 1.75 seconds is just short of the delay; one more second brings the total to 2.75, past it.
    Run(1.75f);
    EXPECT_TRUE(fake->loads.empty());
    Run(1);
    EXPECT_EQ(fake->loads, std::vector<AdKind>{AdKind::Interstitial});
}

// The network shows the ad and then says nothing more.
TEST_F(AdsFixture, TheWatchdogEndsAnAdThatNeverAnswers) {
    struct Case {
        bool seenThrough;
        int answer;
    };
    for (Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.seenThrough);
        answers.clear();
        fake->aborts.clear();
        fake->seenThroughOnAbort = c.seenThrough;
        fake->ready = {AdKind::Rewarded};
        ads->ShowReward(AdsType::RV_Revival, Record());
        // The time scale is 0 during the ad, yet the watchdog has to run out, so it cannot count
        // scaled game time. Its limit lies between the 59 seconds here and the 61 reached below.
        Run(59);
        EXPECT_TRUE(answers.empty()) << "a long ad is not cut short";
        EXPECT_EQ(engine::Time::timeScale(), 0.f);
        Run(2);
        // Ending the ad calls Abort. If the network reports the ad displayed from inside that
        // call, the answer is 1; if it stays silent, the manager answers 0 itself.
        EXPECT_EQ(answers, std::vector<int>{c.answer});
        EXPECT_EQ(fake->aborts, std::vector<AdKind>{AdKind::Rewarded});
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
        // The protection is checked only after this extra time, while the clock had to be running
        // again at once.
        Run(1.5f);
        EXPECT_FALSE(play->isDamageOff);
        fake->Displayed(AdKind::Rewarded);  // the network wakes up after all
        EXPECT_EQ(answers, std::vector<int>{c.answer});
    }
}

TEST_F(AdsFixture, AManagerThatGoesAwayAnswersItsOpenRequest) {
    fake->ready = {AdKind::Rewarded};
    ads->ShowReward(AdsType::RV_Revival, Record());
    // Destroying the manager in the middle of an ad must still answer the caller and restart the
    // clock, or the game would stand still for good. The ads pointer is dead after this line.
    engine::DestroyImmediate(ads->gameObject());
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace adstest
