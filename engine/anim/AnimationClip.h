#pragma once
// A legacy animation clip as object templates store it: curves keyed on child transforms
// (by path from the animated object), and events at set times.
//
//   { "name": "Tank_1_1LV_Attack", "wrapMode": "Once", "length": 0.5,
//     "curves": [ { "path": "Body/Turret", "property": "position",
//                   "keys": [[0, 0,0,0], [0.1, 0,0,-0.2], [0.5, 0,0,0]] },
//                 { "path": "Body/Flash", "property": "active", "keys": [[0, 1], [0.1, 0]] } ],
//     "events": [ { "time": 0.1, "function": "EndEvent", "arg": "Fire" } ] }
//
// A key is [time, x, y, z]; for "scale" [time, s] means a uniform scale and for "active"
// [time, 0 or 1]. Rotation keys are Euler degrees and are interpolated per angle, so a key
// from 0 to 720 spins twice.
#include "engine/scene/Reflect.h"

#include <string>
#include <vector>

namespace engine {

enum class WrapMode { Once = 0, Loop = 1, ClampForever = 2 };
enum class AnimProperty { Position = 0, Rotation = 1, Scale = 2, Active = 3 };

}  // namespace engine

TANK_ENUM_NAMES(engine::WrapMode, {"Once", 0}, {"Loop", 1}, {"ClampForever", 2});
TANK_ENUM_NAMES(engine::AnimProperty, {"position", 0}, {"rotation", 1}, {"scale", 2}, {"active", 3});

namespace engine {

struct AnimationKey {
    float time = 0;
    Vec3 value{0};
};

struct AnimationCurve {
    std::string path;  // child of the animated object; "" is the object itself
    AnimProperty property = AnimProperty::Position;
    std::vector<AnimationKey> keys;  // sorted by time once the clip is loaded

    // Linear between keys, held before the first and after the last; "active" steps.
    Vec3 Sample(float t) const;
    static void Reflect(Fields<AnimationCurve>& f) {
        f("path", &AnimationCurve::path);
        f("property", &AnimationCurve::property);
        f("keys", &AnimationCurve::keys);
    }
};

// The argument handed to an event's handler: a number, or a member name that the
// handler's enum type turns into its number.
struct AnimationEventArg {
    int value = 0;
    std::string name;  // non-empty when the content gave a member name
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    AnimationEventArg arg;
    static void Reflect(Fields<AnimationEvent>& f) {
        f("time", &AnimationEvent::time);
        f("function", &AnimationEvent::function);
        f("arg", &AnimationEvent::arg);
    }
};

struct AnimationClip {
    std::string name;
    WrapMode wrapMode = WrapMode::Once;
    float length = 0;  // 0: the last key or event time
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time once the clip is loaded

    // Length in seconds: the given one, else the time of the last key or event.
    float Length() const;
    // Sorts keys and events; called after reading and before the clip is first played.
    void Prepare();
    static void Reflect(Fields<AnimationClip>& f) {
        f("name", &AnimationClip::name);
        f("wrapMode", &AnimationClip::wrapMode);
        f("length", &AnimationClip::length);
        f("curves", &AnimationClip::curves);
        f("events", &AnimationClip::events);
    }
};

template <>
struct FieldCodec<AnimationKey> {
    static void Read(const Json& j, AnimationKey& k, LoadContext& ctx);
};
template <>
struct FieldCodec<AnimationEventArg> {
    static void Read(const Json& j, AnimationEventArg& a, LoadContext& ctx);
};

}  // namespace engine
