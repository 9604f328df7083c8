#pragma once
// The stepping rule shared by the rolling counters.
#include <cmath>
#include <limits>

namespace game::rolling {

inline float MovedValue(float start, float end, float distance) {
    float gap = start < end ? end - start : start - end;
    if (start == end || gap < distance) return end;
    return start < end ? start + distance : start - distance;
}

// The distance of one frame: the whole way over `during` seconds. A zero or negative
// duration jumps at once instead of dividing by zero.
inline float FrameStep(float totalDistance, float frameTime, float during) {
    return during > 0 ? totalDistance * (frameTime / during) : totalDistance;
}

// Truncated toward zero; out-of-range or NaN values (bad content) stay printable.
inline long long WholeNumber(float v) {
    if (!std::isfinite(v)) return 0;
    constexpr float lim = 9.0e18f;
    if (v >= lim) return std::numeric_limits<long long>::max();
    if (v <= -lim) return std::numeric_limits<long long>::min();
    return static_cast<long long>(v);
}

}  // namespace game::rolling
