/*
 * Converts between calendar dates and a count of 100 ns ticks since 0001-01-01, and reads the
 * current local time as such a count. Dates pass through a day number, built by DaysFromCivil and
 * split again by CivilFromDays, so those two must stay exact inverses. The present is read only in
 * Now, which lets one pinned value steer NowLocal and IsPassed too.
 */
#include "engine/platform/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {
std::optional<int64_t>& Pinned() {
    static std::optional<int64_t> pinned;
    return pinned;
}

// Days from 0001-01-01 to the given civil date (Gregorian rules throughout).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count to the year before, which puts the leap day last. For 1970-01-01
    // y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, giving 0 days from 1970 and a result
    // of 719162.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysFrom1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
    return daysFrom1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

void CivilFromDays(int64_t daysFrom0001, int& year, int& month, int& day) {
    int64_t z = daysFrom0001 - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing, or the last day of a leap year would spill into the
    // next: doe 1460 gives 1459 / 365 = 3, not 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// Rounds down where plain division rounds toward zero: -1 tick falls in day -1, so ToLocal gets a
// time of day that is not negative even before year 1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

int64_t WallClock::FromDateTime(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    int64_t secs = days * 86'400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    return secs * kTicksPerSecond;
}

int64_t WallClock::FromLocal(const LocalDateTime& t) {
    return FromDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second) + t.tick;
}

LocalDateTime WallClock::ToLocal(int64_t ticks) {
    LocalDateTime t;
    int64_t days = FloorDiv(ticks, kTicksPerDay);
    int64_t inDay = ticks - days * kTicksPerDay;
    CivilFromDays(days, t.year, t.month, t.day);
    int64_t secs = inDay / kTicksPerSecond;
    t.tick = static_cast<int>(inDay % kTicksPerSecond);
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    return t;
}

int64_t WallClock::Now() {
    if (Pinned()) return *Pinned();
    auto now = std::chrono::system_clock::now();
    auto sinceEpoch = now.time_since_epoch();
    std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    LocalDateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    // A leap second (60) is folded into the last second of the minute.
    t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    auto sub = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() % 1'000'000'000;
    if (sub < 0) sub += 1'000'000'000;
    t.tick = static_cast<int>(sub / 100);
    return FromLocal(t);
}

LocalDateTime WallClock::NowLocal() { return ToLocal(Now()); }

void WallClock::SetNowForTests(std::optional<int64_t> ticks) { Pinned() = ticks; }

int64_t WallClock::AddSeconds(int64_t ticks, double seconds) {
    return ticks + static_cast<int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

double WallClock::SecondsBetween(int64_t from, int64_t to) {
    // Subtracts as integers first, since present-day tick counts are too large for a double to
    // hold exactly.
    return static_cast<double>(to - from) / static_cast<double>(kTicksPerSecond);
}

// Allows one second of slack: a moment half a second ahead already counts as passed, one exactly a
// second ahead does not.
bool WallClock::IsPassed(int64_t moment) { return moment < Now() + kTicksPerSecond; }

}  // namespace engine
