#pragma once
// Value records of a ParticleSystem as templates give them:
//   a range         "startSpeed": 4            or [2, 6]          (picked uniformly)
//   a colour range  "startColor": "#ffcc00"    or ["#ffcc00", "#ff4400"]
//   a curve         "sizeOverLifetime": [[0, 0.2], [0.3, 1], [1, 0]]   (life 0..1 -> factor)
//   a gradient      "colorOverLifetime": [[0, "#ffffff"], [1, "#ffffff00"]]
//   a burst         { "time": 0, "count": 20, "countMax": 30, "cycles": 1, "interval": 0.1 }
#include "engine/anim/ParticleRandom.h"
#include "engine/scene/Reflect.h"

#include <vector>

namespace engine {

enum class ParticleShape { Cone = 0, Sphere = 1 };
enum class SimulationSpace { Local = 0, World = 1 };

}  // namespace engine

TANK_ENUM_NAMES(engine::ParticleShape, {"Cone", 0}, {"Sphere", 1});
TANK_ENUM_NAMES(engine::SimulationSpace, {"Local", 0}, {"World", 1});

namespace engine {

struct FloatRange {
    float min = 0, max = 0;
    float Pick(ParticleRandom& r) const { return min == max ? min : r.Range(min, max); }
};

struct ColorRange {
    Color a, b;
    Color Pick(ParticleRandom& r) const { return a == b ? a : Color::Lerp(a, b, r.Value()); }
};

struct CurveKey {
    float time = 0;
    float value = 1;
};
struct ColorKey {
    float time = 0;
    Color color;
};

// Linear through the keys, held outside them; an empty curve is 1 (no change).
float EvaluateCurve(const std::vector<CurveKey>& keys, float t);
// Likewise for colours; an empty gradient is white (no change).
Color EvaluateGradient(const std::vector<ColorKey>& keys, float t);

struct ParticleBurst {
    float time = 0;
    int count = 10;
    int countMax = 0;  // above count: a random count in [count, countMax]
    int cycles = 1;
    float interval = 0.1f;
    static void Reflect(Fields<ParticleBurst>& f) {
        f("time", &ParticleBurst::time);
        f("count", &ParticleBurst::count);
        f("countMax", &ParticleBurst::countMax);
        f("cycles", &ParticleBurst::cycles);
        f("interval", &ParticleBurst::interval);
    }
};

template <>
struct FieldCodec<FloatRange> { static void Read(const Json& j, FloatRange& v, LoadContext& ctx); };
template <>
struct FieldCodec<ColorRange> { static void Read(const Json& j, ColorRange& v, LoadContext& ctx); };
template <>
struct FieldCodec<CurveKey> { static void Read(const Json& j, CurveKey& v, LoadContext& ctx); };
template <>
struct FieldCodec<ColorKey> { static void Read(const Json& j, ColorKey& v, LoadContext& ctx); };

}  // namespace engine
