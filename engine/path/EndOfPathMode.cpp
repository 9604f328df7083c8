/*
 * Maps an unbounded travel distance into the range from 0 to the route's length, by wrapping,
 * bouncing or clamping.
 */
#include "engine/path/EndOfPathMode.h"

#include <algorithm>
#include <cmath>

namespace engine {

float FoldPathDistance(float distance, float length, EndOfPathMode mode, bool* backward) {
    if (backward) *backward = false;
    // Written as a negation so that a NaN length also returns 0.
    if (!(length > 0) || !std::isfinite(distance)) return 0;
    switch (mode) {
        case EndOfPathMode::Loop: {
            float m = std::fmod(distance, length);
            return m < 0 ? m + length : m;
        }
        case EndOfPathMode::Reverse: {
            float m = std::fmod(distance, 2 * length);
            // With length 10, -3 becomes 17 and folds to 3, heading backward.
            if (m < 0) m += 2 * length;
            if (m <= length) return m;
            if (backward) *backward = true;
            return 2 * length - m;
        }
        case EndOfPathMode::Stop:
        default:
            return std::clamp(distance, 0.f, length);
    }
}

}  // namespace engine
