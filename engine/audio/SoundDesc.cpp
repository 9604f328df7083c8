/*
 * Reads a sound description from JSON and checks its values. Parse fills the structs through their
 * Reflect tables and fails only when the text is not a JSON object; Validate then reports bad
 * values without changing them. Code that uses a description therefore can't assume that its
 * values are in range.
 */
#include "engine/audio/SoundDesc.h"

#include <algorithm>

namespace engine {

// These strings are the keys in the sound files, so renaming one breaks existing content.
void SoundLayer::Reflect(Fields<SoundLayer>& f) {
    f("wave", &SoundLayer::wave);
    f("start", &SoundLayer::start);
    f("duration", &SoundLayer::duration);
    f("freq", &SoundLayer::freq);
    f("freqEnd", &SoundLayer::freqEnd);
    f("sweep", &SoundLayer::sweep);
    f("attack", &SoundLayer::attack);
    f("decay", &SoundLayer::decay);
    f("sustain", &SoundLayer::sustain);
    f("release", &SoundLayer::release);
    f("volume", &SoundLayer::volume);
    f("duty", &SoundLayer::duty);
    f("steps", &SoundLayer::steps);
    f("stepTime", &SoundLayer::stepTime);
    f("vibratoHz", &SoundLayer::vibratoHz);
    f("vibratoDepth", &SoundLayer::vibratoDepth);
    f("lowpass", &SoundLayer::lowpass);
    f("repeat", &SoundLayer::repeat);
    f("repeatGap", &SoundLayer::repeatGap);
}

// Start 0.1, duration 0.2, repeat 3 and repeatGap 0.05 give 0.1 + 0.6 + 0.1 = 0.8 seconds, as gaps
// fall only between repeats. A repeat below 1 counts as 1, which keeps the number of gaps from
// going negative.
float SoundDesc::Length() const {
    float l = 0;
    for (auto& layer : layers) {
        int n = std::max(1, layer.repeat);
        l = std::max(l, layer.start + static_cast<float>(n) * layer.duration + static_cast<float>(n - 1) * layer.repeatGap);
    }
    return l;
}

std::optional<SoundDesc> SoundDesc::Parse(const std::string& text, LoadContext& ctx) {
    // The last two arguments turn exceptions off and allow comments, so broken text comes back as
    // a discarded value.
    Json j = Json::parse(text, nullptr, false, true);
    if (j.is_discarded()) {
        ctx.Error("not valid JSON");
        return std::nullopt;
    }
    if (!j.is_object()) {  // a list or a bare number is no description at all
        ctx.Error("expected an object");
        return std::nullopt;
    }
    SoundDesc d;
    ReadFields(j, d, ctx);
    return d;
}

void SoundDesc::Validate(LoadContext& ctx) const {
    if (layers.empty()) ctx.Error("a sound needs at least one layer");
    if (volume <= 0 || volume > 1) {
        ScopedPath sp(ctx, "volume");
        ctx.Error("lies in (0, 1]");
    }
    // No check returns early, so one pass reports every problem, each under its layer's path, such
    // as layers[1].
    for (size_t i = 0; i < layers.size(); ++i) {
        const SoundLayer& l = layers[i];
        ScopedPath sp(ctx, "layers[" + std::to_string(i) + "]");
        if (l.duration <= 0) ctx.Error("duration must be above 0");
        if (l.duration > 10) ctx.Error("a sound layer is at most 10 seconds");
        if (l.start < 0) ctx.Error("start cannot be negative");
        if (l.freq <= 0 && l.wave != Waveform::Noise) ctx.Error("freq must be above 0");
        if (l.freqEnd < 0) ctx.Error("freqEnd cannot be negative");
        if (l.volume <= 0) ctx.Error("volume must be above 0");
        if (l.sustain < 0 || l.sustain > 1) ctx.Error("sustain lies in 0..1");
        if (l.attack < 0 || l.decay < 0 || l.release < 0) ctx.Error("envelope times cannot be negative");
        if (!l.steps.empty() && l.stepTime <= 0) ctx.Error("steps need a stepTime above 0");
        if (l.repeat < 1 || l.repeat > 64) ctx.Error("repeat lies in 1..64");
        // Both ends are excluded because a square wave with duty 0 or 1 would never change level.
        if (l.duty <= 0 || l.duty >= 1) ctx.Error("duty lies between 0 and 1");
    }
}

}  // namespace engine
