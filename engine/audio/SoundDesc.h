#pragma once
// The short description a sound is synthesised from, kept as content in
// Resources/Sounds/<name>.sound (JSON). A sound is a few layers mixed together:
//
//   { "volume": 0.5,
//     "layers": [ { "wave": "noise", "duration": 0.18, "freq": 6000, "freqEnd": 300,
//                   "sweep": "exp", "attack": 0.002, "release": 0.12 },
//                 { "wave": "square", "start": 0.05, "duration": 0.3, "freq": 660,
//                   "steps": [0, 4, 7, 12], "stepTime": 0.07, "duty": 0.25 } ] }
//
// Per layer: wave (sine, square, triangle, saw, noise), start and duration in seconds,
// freq sweeping to freqEnd (linear or exp; a noise layer's freq is how often it changes
// value, so a falling freq is a falling hiss), an ADSR envelope (attack, decay, sustain
// level, release), arpeggio steps in semitones every stepTime, vibrato (vibratoHz,
// vibratoDepth in semitones), a one-pole lowpass cutoff in Hz, and repeat/repeatGap to
// play the layer several times in a row (a ratchet).
#include "engine/scene/Reflect.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine = 0, Square = 1, Triangle = 2, Saw = 3, Noise = 4 };
enum class Sweep { Linear = 0, Exp = 1 };

}  // namespace engine

TANK_ENUM_NAMES(engine::Waveform, {"sine", 0}, {"square", 1}, {"triangle", 2}, {"saw", 3}, {"noise", 4});
TANK_ENUM_NAMES(engine::Sweep, {"linear", 0}, {"exp", 1});

namespace engine {

struct SoundLayer {
    Waveform wave = Waveform::Sine;
    float start = 0;
    float duration = 0.2f;
    float freq = 440;
    float freqEnd = 0;  // 0: no sweep
    Sweep sweep = Sweep::Linear;
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;
    float release = 0.05f;
    float volume = 1;
    float duty = 0.5f;  // square only
    std::vector<float> steps;
    float stepTime = 0.1f;
    float vibratoHz = 0;
    float vibratoDepth = 0;
    float lowpass = 0;  // 0: off
    int repeat = 1;
    float repeatGap = 0;
    static void Reflect(Fields<SoundLayer>& f);
};

struct SoundDesc {
    float volume = 0.5f;
    std::vector<SoundLayer> layers;
    static void Reflect(Fields<SoundDesc>& f) {
        f("volume", &SoundDesc::volume);
        f("layers", &SoundDesc::layers);
    }
    // Seconds until the last layer ends.
    float Length() const;
    // Reads a description; problems go to ctx (file and field named). Empty on broken JSON.
    static std::optional<SoundDesc> Parse(const std::string& text, LoadContext& ctx);
    // Values that cannot make a sound (no layers, a zero duration...).
    void Validate(LoadContext& ctx) const;
};

}  // namespace engine
