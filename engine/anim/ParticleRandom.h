#pragma once
// The particle simulation's random numbers: small, fast and seeded, so a replayed effect
// looks the same and tests can count on it. Every system takes the next seed of one
// engine-wide sequence unless its content gives one.
#include <cstdint>

namespace engine {

class ParticleRandom {
public:
    explicit ParticleRandom(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed) { state_ = seed ? seed : 0x9E3779B97F4A7C15ull; }
    // splitmix64: good spread even for neighbouring seeds.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float Value() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
    float Range(float a, float b) { return a + (b - a) * Value(); }
    int Range(int a, int bInclusive) {
        if (bInclusive <= a) return a;
        return a + static_cast<int>(Next() % static_cast<uint64_t>(bInclusive - a + 1));
    }

    // The engine-wide seed sequence; tests reset it to replay a run.
    static uint64_t NextSeed();
    static void ResetSeeds(uint64_t first = 1);

private:
    uint64_t state_;
};

}  // namespace engine
