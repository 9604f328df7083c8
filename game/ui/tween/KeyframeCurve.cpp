/*
 * Turns a time into a value by cubic Hermite interpolation between keys, and reads such curves
 * from JSON. The constructor sorts the keys and Evaluate's binary search relies on that order, so
 * code that edits the public key list must keep it sorted. The reader gathers keys in a local
 * curve, derives missing tangents and then replaces the target through the same constructor.
 */
#include "game/ui/tween/KeyframeCurve.h"

#include <algorithm>
#include <cmath>

namespace game {

KeyframeCurve::KeyframeCurve(std::vector<Keyframe> k, CurveWrapMode post) : keys(std::move(k)), postWrapMode(post) {
    // The stable sort keeps keys of equal time in their given order, so two keys at one time make
    // a jump from the first value to the second.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

KeyframeCurve KeyframeCurve::Ramp() { return KeyframeCurve({{0, 0, 0, 1}, {1, 1, 1, 0}}); }

float KeyframeCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (keys.size() == 1 || !std::isfinite(t)) return keys.front().value;
    const float first = keys.front().time, last = keys.back().time, length = last - first;
    if (t > last && length > 0) {
        if (postWrapMode == CurveWrapMode::Loop) {
            // With keys from 0 to 2, time 5 wraps to 1.
            t = first + std::fmod(t - first, length);
        } else if (postWrapMode == CurveWrapMode::PingPong) {
            // A round trip is twice the length: with keys from 0 to 1, time 1.25 gives u = 1.25
            // and runs back to 0.75.
            float u = std::fmod(t - first, 2 * length);
            t = first + (u <= length ? u : 2 * length - u);
        }
    }
    if (t <= first) return keys.front().value;
    if (t >= last) return keys.back().value;
    // The two returns above leave t strictly between the first and last key, so hi is a real key
    // with another before it.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& k1 = *hi;
    const Keyframe& k0 = *(hi - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    float s = (t - k0.time) / dt, s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, hence the factor dt. Halfway along Ramp the four terms
    // are 0 + 0.125 - 0.125 + 0.5 = 0.5.
    return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * dt * k0.outTangent + (s3 - s2) * dt * k1.inTangent +
           (-2 * s3 + 3 * s2) * k1.value;
}

}  // namespace game

namespace engine {

// The early returns leave c as it was, whereas a malformed single key is reported and skipped and
// the others are still stored.
void FieldCodec<game::KeyframeCurve>::Read(const Json& j, game::KeyframeCurve& c, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Error("expected an object with \"keys\"");
    game::KeyframeCurve out;
    std::vector<bool> needsTangents;
    for (auto it = j.begin(); it != j.end(); ++it) {
        ScopedPath sp(ctx, it.key());
        if (it.key() == "postWrapMode") {
            FieldCodec<game::CurveWrapMode>::Read(it.value(), out.postWrapMode, ctx);
        } else if (it.key() == "keys") {
            if (!it->is_array()) return ctx.Error("expected a list of keys");
            for (size_t i = 0; i < it->size(); ++i) {
                ScopedPath ksp(ctx, "[" + std::to_string(i) + "]");
                const Json& k = (*it)[i];
                bool ok = k.is_array() && (k.size() == 2 || k.size() == 4) &&
                          std::all_of(k.begin(), k.end(), [](const Json& v) { return v.is_number(); });
                if (!ok) {
                    ctx.Error("a key is [time, value] or [time, value, inTangent, outTangent]");
                    continue;
                }
                game::Keyframe key{k[0].get<float>(), k[1].get<float>(), 0, 0};
                if (k.size() == 4) key = {key.time, key.value, k[2].get<float>(), k[3].get<float>()};
                out.keys.push_back(key);
                // Pushed together with the key, so both lists keep matching indexes after a
                // skipped entry.
                needsTangents.push_back(k.size() == 2);
            }
        } else if (it.key().empty() || it.key()[0] != '_') {
            ctx.Error("unknown field");
        }
    }
    for (size_t i = 1; i < out.keys.size(); ++i)
        if (out.keys[i].time < out.keys[i - 1].time) ctx.Error("keys must be in time order");
    // Two-number keys: straight segments to the neighbours.
    for (size_t i = 0; i < out.keys.size(); ++i) {
        if (!needsTangents[i]) continue;
        auto slope = [&](size_t a, size_t b) {
            float dt = out.keys[b].time - out.keys[a].time;
            // Keys at the same time get slope 0 instead of a division by zero.
            return dt > 0 ? (out.keys[b].value - out.keys[a].value) / dt : 0.f;
        };
        // For [0, 0], [2, 1], [3, 4] the middle key gets 0.5 in and 3 out; the end keys keep 0 on
        // their outer side.
        if (i > 0) out.keys[i].inTangent = slope(i - 1, i);
        if (i + 1 < out.keys.size()) out.keys[i].outTangent = slope(i, i + 1);
    }
    c = game::KeyframeCurve(std::move(out.keys), out.postWrapMode);
}

}  // namespace engine
