/*
 * Checks conversion between calendar dates and tick counts, the current time, and the test for a
 * moment having passed. Ticks count from the first day of year 1 at 10,000,000 per second. The
 * pinned time is shared by the whole process, so tests that set it release it with nullopt before
 * they end.
 */
#include "engine/platform/WallClock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using engine::LocalDateTime;
using engine::WallClock;

struct DateCase {
    int y, mo, d, h, mi, s;
    int64_t ticks;
};

TEST(WallClock, CalendarDatesMapToTheirTickCounts) {
    // One day is 86,400 seconds, or 864,000,000,000 ticks. The time 23:59:30 is 82,800 + 3,540 +
    // 30 = 86,370 seconds into its day.
    const DateCase cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1, 1, 2, 0, 0, 0, 864'000'000'000},
        {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000},
        {2019, 1, 1, 0, 0, 0, 636'818'976'000'000'000},
        {2019, 1, 1, 23, 59, 30, 636'818'976'000'000'000 + 86'370 * WallClock::kTicksPerSecond},
        // Leap days: 2000 is a leap year (divisible by 400), 1900 is not.
        {2000, 3, 1, 0, 0, 0, 630'874'656'000'000'000},
        {1900, 3, 1, 0, 0, 0, 599'317'056'000'000'000},
    };
    for (auto c : cases) {
        EXPECT_EQ(WallClock::FromDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), c.ticks) << c.y << "-" << c.mo << "-" << c.d;
        LocalDateTime t = WallClock::ToLocal(c.ticks);
        EXPECT_EQ(t.year, c.y);
        EXPECT_EQ(t.month, c.mo);
        EXPECT_EQ(t.day, c.d);
        EXPECT_EQ(t.hour, c.h);
        EXPECT_EQ(t.minute, c.mi);
        EXPECT_EQ(t.second, c.s);
    }
}

TEST(WallClock, EveryDayOfALeapYearRoundTrips) {
    int64_t start = WallClock::FromDateTime(2024, 1, 1);
    int lastDay = 0, days = 0;
    for (int64_t t = start; WallClock::ToLocal(t).year == 2024; t += WallClock::kTicksPerDay) {
        // The extra 12,345 ticks are less than a second, so they must come back unchanged in the
        // tick field while the date stays the same.
        LocalDateTime d = WallClock::ToLocal(t + 12345);
        EXPECT_EQ(d.tick, 12345);
        EXPECT_EQ(WallClock::FromLocal(d), t + 12345);
        lastDay = d.day;
        ++days;
    }
    EXPECT_EQ(days, 366);
    EXPECT_EQ(lastDay, 31);
}

TEST(WallClock, NowFollowsTheLocalClockAndCanBePinned) {
    std::time_t secs = std::time(nullptr);
    std::tm local{};
    localtime_r(&secs, &local);
    LocalDateTime now = WallClock::NowLocal();
    // The C library counts years from 1900 and months from 0, hence the two corrections.
    int64_t expected = WallClock::FromDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                               local.tm_min, local.tm_sec);
    // Within a few seconds of what the C library calls local time.
    EXPECT_LT(std::abs(WallClock::SecondsBetween(expected, WallClock::FromLocal(now))), 5.0);

    int64_t pinned = WallClock::FromDateTime(2030, 6, 15, 12);
    WallClock::SetNowForTests(pinned);
    EXPECT_EQ(WallClock::Now(), pinned);
    WallClock::SetNowForTests(std::nullopt);
    EXPECT_NE(WallClock::Now(), pinned);
}

TEST(WallClock, AMomentWithinOneSecondOfNowCountsAsPassed) {
    int64_t now = WallClock::FromDateTime(2030, 1, 1);
    WallClock::SetNowForTests(now);
    struct {
        double offsetSeconds;
        // The boundary is exclusive: 0.999 seconds ahead counts as passed, exactly 1.0 does not.
        bool passed;
    } cases[] = {{-10, true}, {0, true}, {0.999, true}, {1.0, false}, {30, false}};
    for (auto c : cases) EXPECT_EQ(WallClock::IsPassed(WallClock::AddSeconds(now, c.offsetSeconds)), c.passed) << c.offsetSeconds;
    WallClock::SetNowForTests(std::nullopt);
}

}  // namespace
