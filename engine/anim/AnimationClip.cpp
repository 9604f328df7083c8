/*
 * Evaluates curves over time and reads the compact JSON forms of keys and event arguments. Prepare
 * has to run before a clip is used, because Sample searches the keys by time and both it and
 * Length take the last key as the latest. Malformed input is reported through the LoadContext.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

Vec3 AnimationCurve::Sample(float t) const {
    if (keys.empty()) return Vec3(0);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // First key strictly after t; the one before it is at or before t.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimationKey& k) { return v < k.time; });
    // The early returns put t strictly between the first and last key, so hi is neither begin nor
    // end.
    auto lo = hi - 1;
    if (property == AnimProperty::Active) return lo->value;
    float span = hi->time - lo->time;
    // For keys at 1 and 3, a t of 1.5 gives 0.25.
    float u = span > 0 ? (t - lo->time) / span : 1.f;
    return lo->value + (hi->value - lo->value) * u;
}

float AnimationClip::Length() const {
    if (length > 0) return length;
    float l = 0;
    for (auto& c : curves)
        if (!c.keys.empty()) l = std::max(l, c.keys.back().time);
    for (auto& e : events) l = std::max(l, e.time);
    return l;
}

// The stable sort keeps keys of equal time in their given order, so such a pair makes a jump to
// the later one.
void AnimationClip::Prepare() {
    for (auto& c : curves)
        std::stable_sort(c.keys.begin(), c.keys.end(), [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void FieldCodec<AnimationKey>::Read(const Json& j, AnimationKey& k, LoadContext& ctx) {
    if (!j.is_array() || j.size() < 2) return ctx.Error("a key is [time, value...]");
    for (auto& v : j)
        if (!v.is_number()) return ctx.Error("a key holds numbers only");
    k.time = j[0].get<float>();
    // Reported, but the key is still read.
    if (k.time < 0) ctx.Error("a key time cannot be negative");
    if (j.size() == 2) {
        float s = j[1].get<float>();  // uniform scale, a visibility flag
        k.value = Vec3(s);
    } else if (j.size() == 4) {
        k.value = Vec3(j[1].get<float>(), j[2].get<float>(), j[3].get<float>());
    } else {
        ctx.Error("a key is [time, x, y, z] or [time, value]");
    }
}

void FieldCodec<AnimationEventArg>::Read(const Json& j, AnimationEventArg& a, LoadContext& ctx) {
    if (j.is_number_integer()) {
        a.value = j.get<int>();
        // A non-empty name marks a member name, so a number must clear it.
        a.name.clear();
    } else if (j.is_string()) {
        a.name = j.get<std::string>();
        if (a.name.empty()) ctx.Error("an event argument name cannot be empty");
    } else {
        ctx.Error("an event argument is a whole number or a member name");
    }
}

}  // namespace engine
