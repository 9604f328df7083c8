/*
 * Mixes layered waveforms into one mono buffer. Render sizes the buffer, then has RenderLayer add
 * each layer and each repeat at its own offset, and finally scales the sum. RenderLayer asks
 * FrequencyAt for the pitch and Envelope for the loudness at every sample. One noise generator
 * runs through all the layers in order, so inserting or reordering layers changes the noise that
 * later ones get.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double kTwoPi = 6.283185307179586;

struct Noise {
    // Must not be zero: xorshift maps zero to itself, so the output would stick at -1. Render
    // swaps a zero seed for a constant.
    uint64_t s;
    float Next() {  // xorshift64*, in [-1, 1]
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        uint64_t v = s * 0x2545F4914F6CDD1Dull;
        // The top 24 bits fit a float exactly.
        return static_cast<float>(v >> 40) * (2.0f / 16777216.0f) - 1.0f;
    }
};

double FrequencyAt(const SoundLayer& l, double t) {
    double u = l.duration > 0 ? std::clamp(t / l.duration, 0.0, 1.0) : 0.0;
    double f = l.freq;
    if (l.freqEnd > 0 && l.freq > 0) {
        // At the halfway point a sweep from 400 to 100 gives 200 with Exp and 250 otherwise.
        f = l.sweep == Sweep::Exp ? l.freq * std::pow(static_cast<double>(l.freqEnd) / l.freq, u)
                                  : l.freq + (l.freqEnd - l.freq) * u;
    }
    if (!l.steps.empty() && l.stepTime > 0) {
        size_t i = std::min(static_cast<size_t>(t / l.stepTime), l.steps.size() - 1);  // holds the last step
        // Steps are semitones relative to the swept pitch: 12 doubles it, -12 halves it.
        f *= std::pow(2.0, l.steps[i] / 12.0);
    }
    if (l.vibratoHz > 0 && l.vibratoDepth != 0) f *= std::pow(2.0, l.vibratoDepth * std::sin(kTwoPi * l.vibratoHz * t) / 12.0);
    return f;
}

void RenderLayer(const SoundLayer& l, int rate, Noise& noise, float* out, size_t count) {
    double phase = 0;
    float held = noise.Next();
    float lp = 0;
    const float lpA = l.lowpass > 0 ? 1.f - std::exp(static_cast<float>(-kTwoPi) * l.lowpass / static_cast<float>(rate)) : 1.f;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double f = FrequencyAt(l, t);
        double before = phase;
        // Summing the phase keeps the wave continuous while the pitch changes; computing it as f *
        // t would make it jump.
        phase += f / rate;
        double frac = phase - std::floor(phase);
        float x = 0;
        switch (l.wave) {
            case Waveform::Sine: x = static_cast<float>(std::sin(kTwoPi * phase)); break;
            case Waveform::Square: x = frac < l.duty ? 1.f : -1.f; break;
            case Waveform::Triangle: x = static_cast<float>(1.0 - 4.0 * std::abs(frac - 0.5)); break;
            case Waveform::Saw: x = static_cast<float>(2.0 * frac - 1.0); break;
            case Waveform::Noise:
                // A new value each cycle of freq: lower freq, darker hiss. No freq: white.
                if (f <= 0 || std::floor(phase) != std::floor(before)) held = noise.Next();
                x = held;
                break;
        }
        // One-pole lowpass; a coefficient of 1 passes x through unchanged.
        lp += lpA * (x - lp);
        out[i] += lp * SoundSynth::Envelope(l, static_cast<float>(t)) * l.volume;
    }
}

}  // namespace

float SoundSynth::Envelope(const SoundLayer& l, float t) {
    float d = l.duration;
    if (t < 0 || t >= d) return 0.f;
    float a = l.attack, dc = l.decay, r = l.release;
    float sum = a + dc + r;
    if (sum > d && sum > 0) {  // squeeze the stages into a short layer
        // Stages of 0.1, 0.1 and 0.2 s in a 0.2 s layer are halved, so release starts just as
        // decay ends.
        float k = d / sum;
        a *= k;
        dc *= k;
        r *= k;
    }
    float s = std::clamp(l.sustain, 0.f, 1.f);
    float level;
    // A zero attack or decay never matches its branch, so neither division sees zero.
    if (t < a) level = t / a;
    else if (t < a + dc) level = 1.f - (1.f - s) * (t - a) / dc;
    else level = s;
    if (r > 0 && t > d - r) level *= (d - t) / r;
    return std::clamp(level, 0.f, 1.f);
}

std::vector<float> SoundSynth::Render(const SoundDesc& desc, int sampleRate, uint64_t seed) {
    const size_t total = static_cast<size_t>(std::ceil(std::max(0.f, desc.Length()) * static_cast<float>(sampleRate)));
    std::vector<float> buf(total, 0.f);
    Noise noise{seed ? seed : 0x9E3779B97F4A7C15ull};
    for (const SoundLayer& l : desc.layers) {
        if (l.duration <= 0) continue;
        int repeats = std::clamp(l.repeat, 1, 64);
        for (int r = 0; r < repeats; ++r) {
            double at = l.start + r * (static_cast<double>(l.duration) + l.repeatGap);
            size_t first = static_cast<size_t>(std::max(0.0, at) * sampleRate);
            if (first >= total) break;
            // Clips the layer to the buffer's end.
            size_t count = std::min(static_cast<size_t>(static_cast<double>(l.duration) * sampleRate), total - first);
            RenderLayer(l, sampleRate, noise, buf.data() + first, count);
        }
    }
    float peak = 0;
    for (float v : buf) peak = std::max(peak, std::abs(v));
    // Only loud mixes are scaled down: a peak of 2 at volume 0.5 gives a gain of 0.25, while a
    // quiet mix isn't raised.
    const float gain = (peak > 1.f ? 1.f / peak : 1.f) * std::clamp(desc.volume, 0.f, 1.f);
    for (float& v : buf) v = std::clamp(v * gain, -1.f, 1.f);
    return buf;
}

}  // namespace engine
