// The game clock: play time saved every second, the interstitial pacing, pauses, and the
// wall-clock helpers counted from 2019-01-01 local time.
#include "game/core/TimeManager.h"

#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/save/SaveJson.h"
#include "game/save/UserDataManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::WallClock;
using game::TimeManager;

// A fixture scene driven by hand-made ticks is the clock's one source of play time here, so the
// tests say exactly when a save or an interstitial check falls. Each test gets a fresh data
// folder, scene, clock and preference store. RunSeconds feeds frames, the check callback records
// play times in checks, and SavedPlayTime reads back what reached the store. The pause and
// calendar tests set the wall clock instead of ticking. Global state is put back in TearDown, or
// in the test itself where there is no fixture.
class TimeManagerTest : public ::testing::Test {
protected:
    // A quarter second is exact in binary, so the clock sums stay exact too.
    static constexpr float kFrame = 0.25f;

    // The data folder is set before the clock is asked for, so nothing is read from or saved to a
    // real one. Both singletons are reset first, so no state of an earlier test leaks in.
    void SetUp() override {
        dir_ = std::make_unique<support::TempFolder>("clock");
        engine::Platform::SetDataDir(dir_->path());
        scene_ = std::make_unique<engine::Scene>();
        TimeManager::ResetForTests();
        game::UserDataManager::ResetForTests();
        clock = TimeManager::instance();
        clock->onInterCheck = [this] { checks.push_back(clock->GetGamePlayTime()); };
    }
    // The temporary folder goes last: the preference store is closed and the data path reset while
    // the folder still exists. Clearing the wall clock matters because it is set through a static
    // call and would outlive the test.
    void TearDown() override {
        scene_.reset();
        TimeManager::ResetForTests();
        game::UserDataManager::ResetForTests();
        engine::PreferenceStore::CloseDefault();
        engine::Platform::ResetDataDir();
        WallClock::SetNowForTests(std::nullopt);
        dir_.reset();
    }
    // The count is cut to whole frames, so pass multiples of 0.25: 8.5 s gives 34 ticks, while 0.3
    // s would give one.
    void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) scene_->Tick(kFrame);
    }
    // Empty means that the key was never written, which the tests tell apart from a saved 0.
    std::optional<int> SavedPlayTime() {
        auto text = engine::PreferenceStore::Default().Find("GamePlayTime");
        if (!text) return std::nullopt;
        return game::savejson::FromJson<game::GamePlayTime>(*text).value().playTime;
    }

    std::unique_ptr<support::TempFolder> dir_;
    std::unique_ptr<engine::Scene> scene_;
    // Borrowed from TimeManager::instance(); the fixture never deletes it.
    TimeManager* clock = nullptr;
    std::vector<float> checks;  // play time at each interstitial check
};

TEST_F(TimeManagerTest, NothingIsSavedOrCheckedBeforeTheFirstStageStarts) {
    RunSeconds(20);
    EXPECT_FLOAT_EQ(clock->GetGameTime(), 20.f);
    EXPECT_EQ(clock->GetGamePlayTime(), 0.f);
    EXPECT_FALSE(SavedPlayTime());
    EXPECT_TRUE(checks.empty());
}

TEST_F(TimeManagerTest, PlayTimeIsSavedAboutEverySecondInWholeSeconds) {
    // The save timer must pass one second, not just reach it, and then starts again from zero.
    // With quarter-second frames the saves fall at 1.25, 2.5, 3.75, 5 and 6.25 s, so at 7 s the
    // stored value is still 6.
    clock->SetStartPlayTime();
    struct {
        float runUntil;
        int saved;
    } steps[] = {{1.0f, -1}, {1.25f, 1}, {2.5f, 2}, {6.25f, 6}, {7.0f, 6}};
    // The steps hold absolute times; only the difference from the last one is run.
    float at = 0;
    for (auto s : steps) {
        RunSeconds(s.runUntil - at);
        at = s.runUntil;
        if (s.saved < 0) {
            EXPECT_FALSE(SavedPlayTime()) << "at " << at << " s: not yet a full second past";
        } else {
            EXPECT_EQ(SavedPlayTime(), s.saved) << "at " << at << " s";
        }
    }
    clock->SetStartPlayTime();  // a second start changes nothing
    EXPECT_FLOAT_EQ(clock->GetGamePlayTime(), 7.f);
}

TEST_F(TimeManagerTest, InterstitialChecksStartAfterTenWholeSecondsThenEveryTwo) {
    clock->SetStartPlayTime();
    RunSeconds(10.5f);
    EXPECT_TRUE(checks.empty()) << "10.5 s of play: no check yet";
    RunSeconds(8.5f);  // to 19 s
    // The gate compares whole seconds, so 10.75 s still counts as 10 and the first check comes at
    // 11. After that the timer must exceed 2 s, which takes nine frames, hence steps of 2.25.
    EXPECT_EQ(checks, (std::vector<float>{11.f, 13.25f, 15.5f, 17.75f}));

    // The quest popup zeroes the check timer on close: no check within 2 s after.
    checks.clear();
    // At 19 s the timer already holds 1.25 s since the check at 17.75, so without this call the
    // next check would come at 20 s.
    clock->SetPlayInterCheckTime(0);
    RunSeconds(2.f);
    EXPECT_TRUE(checks.empty());
    RunSeconds(0.25f);
    EXPECT_EQ(checks, std::vector<float>{21.25f});
}

TEST_F(TimeManagerTest, ThePlayClockRunsWhileTheGameIsFrozen) {
    clock->SetStartPlayTime();
    engine::Time::SetTimeScale(0);
    RunSeconds(3);
    // The time scale is set through a static call, so it is put back before the checks.
    engine::Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(clock->GetGamePlayTime(), 3.f);
    EXPECT_FLOAT_EQ(clock->GetGameTime(), 3.f);
    EXPECT_EQ(clock->GetScaledGameTime(), 0.f);
    // Three seconds of play include saves at 1.25 and 2.5 s; the second one stores 2.
    EXPECT_EQ(SavedPlayTime(), 2);
}

TEST_F(TimeManagerTest, APauseIsMeasuredOnTheWallClock) {
    int64_t start = WallClock::FromDateTime(2026, 3, 1, 8, 0, 0);
    WallClock::SetNowForTests(start);
    scene_->SendApplicationPause(true);
    WallClock::SetNowForTests(WallClock::AddSeconds(start, 95.6));
    scene_->SendApplicationPause(false);
    EXPECT_EQ(clock->GetPausedTime(), 95.0) << "whole seconds of the clock";
}

TEST(TimeManagerClock, WallClockHelpersCountFrom2019InLocalTime) {
    struct Case {
        int y, mo, d, h, mi, s;
        int64_t seconds, day, toMidnight;
    };
    const Case cases[] = {
        {2019, 1, 1, 0, 0, 0, 0, 0, 86400},
        {2019, 1, 1, 23, 59, 30, 86370, 0, 30},
        {2019, 1, 2, 0, 0, 1, 86401, 1, 86399},
        {2024, 2, 29, 12, 0, 0, 162907200, 1885, 43200},
    };
    for (const Case& c : cases) {
        // The 4'999'999 added to the whole-second moment must not change any result: fractions of
        // a second are dropped. In the leap-day row 1885 days times 86400, plus 43200 for noon,
        // gives 162907200.
        WallClock::SetNowForTests(WallClock::FromDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s) + 4'999'999);
        EXPECT_EQ(TimeManager::GetCurrentTime(), c.seconds) << c.y << "-" << c.mo << "-" << c.d << " " << c.h;
        EXPECT_EQ(TimeManager::GetCurrentDay(), c.day);
        EXPECT_EQ(TimeManager::GetNextDayRemainTime(), c.toMidnight);
    }
    WallClock::SetNowForTests(std::nullopt);
}

}  // namespace
