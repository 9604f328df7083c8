#pragma once
// The one engine-wide source of random numbers. Every system draws from it, so a run
// seeded with the same value plays out the same way (tests, replays, bug reports).
#include <cstdint>

namespace engine {

class Random {
public:
    // Restarts the sequence; the same seed gives the same numbers on every machine.
    static void SetSeed(uint32_t seed);
    static uint32_t Seed();

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the
    // range is empty (max <= min), as callers picking from an empty list expect.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive]; the bounds may come in either order.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float Value();
    // A point inside the unit circle (camera shakes and scatter offsets).
    static void InsideUnitCircle(float& x, float& y);
};

}  // namespace engine
