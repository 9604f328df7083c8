/*
 * Reads ranges, curve keys and gradient keys from content and evaluates the key lists over a
 * particle's life. The codecs report malformed input through the LoadContext. The evaluators walk
 * the keys from the front and so need them in ascending time order, which the codecs, seeing one
 * key at a time, cannot check.
 */
#include "engine/anim/ParticleModules.h"

#include <algorithm>

namespace engine {

float EvaluateCurve(const std::vector<CurveKey>& keys, float t) {
    if (keys.empty()) return 1.f;
    if (t <= keys.front().time) return keys.front().value;
    // The first key at or after t closes the segment. With keys (0, 0.2), (0.3, 1), (1, 0) and t =
    // 0.15, u is 0.5 and the result 0.6. Two keys at one time make a jump: the earlier value holds
    // at that time, the later one just after.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const CurveKey& a = keys[i - 1];
            const CurveKey& b = keys[i];
            float span = b.time - a.time;
            float u = span > 0 ? (t - a.time) / span : 1.f;
            return a.value + (b.value - a.value) * u;
        }
    }
    return keys.back().value;
}

Color EvaluateGradient(const std::vector<ColorKey>& keys, float t) {
    if (keys.empty()) return Color();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const ColorKey& a = keys[i - 1];
            const ColorKey& b = keys[i];
            float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.f);
        }
    }
    return keys.back().color;
}

void FieldCodec<FloatRange>::Read(const Json& j, FloatRange& v, LoadContext& ctx) {
    if (j.is_number()) {
        // Equal ends make Pick return the number without drawing from the random stream.
        v.min = v.max = j.get<float>();
    } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        v.min = j[0].get<float>();
        v.max = j[1].get<float>();
        if (v.max < v.min) ctx.Error("a range is [least, most]");
    } else {
        ctx.Error("expected a number or [least, most]");
    }
}

void FieldCodec<ColorRange>::Read(const Json& j, ColorRange& v, LoadContext& ctx) {
    // A pair must start with a non-number; an array of numbers is left to the Color codec as one
    // colour.
    if (j.is_array() && j.size() == 2 && !j[0].is_number()) {
        FieldCodec<Color>::Read(j[0], v.a, ctx);
        FieldCodec<Color>::Read(j[1], v.b, ctx);
    } else {
        FieldCodec<Color>::Read(j, v.a, ctx);
        v.b = v.a;
    }
}

namespace {
bool ReadKeyTime(const Json& j, float& t, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number()) {
        ctx.Error("a key is [life 0..1, value]");
        return false;
    }
    t = j[0].get<float>();
    // An out-of-range time is reported but kept, and true is still returned, so the key's value is
    // read and checked too.
    if (t < 0 || t > 1) ctx.Error("a key's life lies in 0..1");
    return true;
}
}  // namespace

void FieldCodec<CurveKey>::Read(const Json& j, CurveKey& v, LoadContext& ctx) {
    if (!ReadKeyTime(j, v.time, ctx)) return;
    FieldCodec<float>::Read(j[1], v.value, ctx);
}

void FieldCodec<ColorKey>::Read(const Json& j, ColorKey& v, LoadContext& ctx) {
    if (!ReadKeyTime(j, v.time, ctx)) return;
    FieldCodec<Color>::Read(j[1], v.color, ctx);
}

}  // namespace engine
