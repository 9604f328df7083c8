#pragma once
// The local wall clock as 64-bit ticks of 100 ns since 0001-01-01 00:00 local time.
// Moments saved this way (boss returns, box expiry, shop cooldowns) keep running while
// the game is closed.
#include <cstdint>
#include <optional>

namespace engine {

struct LocalDateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int tick = 0;  // 100-ns remainder inside the second, 0..9'999'999
};

class WallClock {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;

    // Now, in local time. A test or a debug tool can pin it (SetNowForTests).
    static int64_t Now();
    static LocalDateTime NowLocal();
    // Pins Now() to `ticks` until cleared with nullopt.
    static void SetNowForTests(std::optional<int64_t> ticks);

    // Calendar conversions (proleptic Gregorian). Out-of-range fields are not normalised:
    // callers pass real dates.
    static int64_t FromDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static int64_t FromLocal(const LocalDateTime& t);
    static LocalDateTime ToLocal(int64_t ticks);

    static int64_t AddSeconds(int64_t ticks, double seconds);
    static double SecondsBetween(int64_t from, int64_t to);
    // A saved moment earlier than now + 1 s counts as passed.
    static bool IsPassed(int64_t moment);
};

}  // namespace engine
