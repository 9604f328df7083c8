#pragma once
// A curve of keys with tangents (cubic Hermite between keys) that maps a tween's curve time
// to the factor it hands to its target. Before the first key the curve holds; after the
// last key the post-wrap mode decides: hold (Default, Once/Clamp, ClampForever), repeat
// (Loop) or run back and forth (PingPong).
//
// In templates:
//   "animationCurve": { "keys": [[0, 0, 0, 1], [1, 1, 1, 0]], "postWrapMode": "PingPong" }
// A key is [time, value, inTangent, outTangent]; a key given as [time, value] gets the
// tangents of straight segments to its neighbours.
#include "engine/scene/Reflect.h"

#include <vector>

namespace game {

enum class CurveWrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class KeyframeCurve {
public:
    std::vector<Keyframe> keys;  // sorted by time
    CurveWrapMode postWrapMode = CurveWrapMode::Default;

    KeyframeCurve() = default;
    explicit KeyframeCurve(std::vector<Keyframe> k, CurveWrapMode post = CurveWrapMode::Default);
    // The straight ramp from 0 to 1 over one second that every tween starts with.
    static KeyframeCurve Ramp();

    bool empty() const { return keys.empty(); }
    float Evaluate(float time) const;
    float lastKeyTime() const { return keys.empty() ? 0.f : keys.back().time; }
    // Whether the curve ends at its last key instead of repeating.
    bool holdsAfterEnd() const { return postWrapMode != CurveWrapMode::Loop && postWrapMode != CurveWrapMode::PingPong; }
};

}  // namespace game

TANK_ENUM_NAMES(game::CurveWrapMode, {"Default", 0}, {"Once", 1}, {"Clamp", 1}, {"Loop", 2}, {"PingPong", 4},
                {"ClampForever", 8});

namespace engine {
template <>
struct FieldCodec<game::KeyframeCurve> {
    static void Read(const Json& j, game::KeyframeCurve& c, LoadContext& ctx);
};
}  // namespace engine
