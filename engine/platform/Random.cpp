#include "engine/platform/Random.h"

#include <random>

namespace engine {
namespace {
// A fixed default seed keeps a run reproducible until someone reseeds it on purpose.
constexpr uint32_t kDefaultSeed = 0x54414E4Bu;

struct Generator {
    uint32_t seed = kDefaultSeed;
    std::mt19937 engine{kDefaultSeed};
};

Generator& Gen() {
    static Generator g;
    return g;
}

// 24 random bits mapped onto [0, 1]: both ends reachable, every step exactly representable.
float UnitInclusive() {
    constexpr uint32_t kSteps = (1u << 24) - 1;
    uint32_t bits = Gen().engine() >> 8;
    return static_cast<float>(bits) / static_cast<float>(kSteps);
}
}  // namespace

void Random::SetSeed(uint32_t seed) {
    Gen().seed = seed;
    Gen().engine.seed(seed);
}

uint32_t Random::Seed() { return Gen().seed; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Span in 64 bits so the full int range cannot overflow.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling removes the modulo bias.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = Gen().engine();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    float t = UnitInclusive();
    float v = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding can step just past the far bound; keep the promise of a closed interval.
    float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    return v < lo ? lo : (v > hi ? hi : v);
}

float Random::Value() { return UnitInclusive(); }

void Random::InsideUnitCircle(float& x, float& y) {
    do {
        x = Range(-1.f, 1.f);
        y = Range(-1.f, 1.f);
    } while (x * x + y * y > 1.f);
}

}  // namespace engine
