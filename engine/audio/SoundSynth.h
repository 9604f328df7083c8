#pragma once
// Turns a SoundDesc into samples. Deterministic: the same description and seed give the
// same samples, so a sound never changes between runs.
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundDesc.h"

#include <cstdint>
#include <vector>

namespace engine {

class SoundSynth {
public:
    // Mono samples at `sampleRate`, peak-limited to [-1, 1], then scaled by desc.volume.
    static std::vector<float> Render(const SoundDesc& desc, int sampleRate, uint64_t seed = 1);
    // The envelope's level at `t` seconds into a layer (0..1).
    static float Envelope(const SoundLayer& layer, float t);
};

}  // namespace engine
