/*
 * Keeps one process-wide state with the mixer and the SDL device, and passes sound calls by name
 * to them. With a device open, SDL's callback thread pulls samples through Mixer::Mix; without
 * one, Pump calls Mix on the caller's thread for the time that has passed. Init builds the mixer
 * before the device because the callback holds a raw pointer to it, and Shutdown goes the opposite
 * way. The pause and suspend flags live outside the mixer, so they can be set while there is none.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/SoundBank.h"
#include "engine/scene/Log.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace engine {
namespace {

struct State {
    std::unique_ptr<Mixer> mixer;
    SDL_AudioDeviceID device = 0;
    bool sdlAudio = false;     // this module started SDL's audio subsystem
    bool mute = false;
    bool paused = false;       // kept across Shutdown/Init, like the mute
    bool suspended = false;    // the window is in the background
    std::chrono::steady_clock::time_point lastPump;
    std::vector<float> scratch;
};

State& S() {
    static State s;
    return s;
}

// SDL gives len in bytes. A stereo float frame takes 8 bytes, so 4096 bytes are 512 frames.
void Callback(void* user, Uint8* stream, int len) {
    auto* m = static_cast<Mixer*>(user);
    const int frames = len / static_cast<int>(sizeof(float) * static_cast<size_t>(m->channels()));
    m->Mix(reinterpret_cast<float*>(stream), frames);
}

constexpr int kChannels = 2;

}  // namespace

bool Audio::Init(bool mute) {
    State& s = S();
    s.mute = mute;
    // A repeated call does not try the device again; it reports whether the earlier call got one.
    if (s.mixer) {
        s.mixer->SetMuted(mute);
        return s.device != 0;
    }
    s.mixer = std::make_unique<Mixer>(SoundBank::kSampleRate, kChannels);
    s.mixer->SetMuted(mute);
    s.mixer->SetPaused(s.paused || s.suspended);
    s.lastPump = std::chrono::steady_clock::now();

    // If the host already runs SDL audio, sdlAudio stays false and Shutdown leaves the subsystem
    // running.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warn("Audio: no audio driver ({}); sound is off", SDL_GetError());
            SoundBank::Preload();
            return false;
        }
        s.sdlAudio = true;
    }
    SDL_AudioSpec want{};
    want.freq = SoundBank::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 512;  // ~12 ms: short enough that a shot sounds with its flash
    want.callback = Callback;
    want.userdata = s.mixer.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to the device's own format behind the callback.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!s.device) Log::Warn("Audio: no audio device ({}); sound is off", SDL_GetError());
    SoundBank::Preload();
    // SDL opens a device paused, so the callback first runs here, after the preload.
    if (s.device) SDL_PauseAudioDevice(s.device, 0);
    return s.device != 0;
}

void Audio::Shutdown() {
    State& s = S();
    if (s.device) {
        SDL_CloseAudioDevice(s.device);  // waits for a running callback; none runs after
        s.device = 0;
    }
    s.mixer.reset();
    if (s.sdlAudio) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.sdlAudio = false;
    }
}

bool Audio::initialized() { return S().mixer != nullptr; }
bool Audio::hasDevice() { return S().device != 0; }
Mixer* Audio::mixer() { return S().mixer.get(); }

void Audio::Pump() {
    State& s = S();
    // With a device the callback thread owns Mix; a second caller here would race it on the voices
    // and the queue.
    if (!s.mixer || s.device) return;
    auto now = std::chrono::steady_clock::now();
    double elapsed = std::chrono::duration<double>(now - s.lastPump).count();
    elapsed = std::min(elapsed, 1.0);  // after a long stall, a second of sound is plenty
    int frames = static_cast<int>(elapsed * s.mixer->sampleRate());
    // lastPump is left alone here, so very short gaps add up until they make a frame. At 44100 Hz,
    // 10 ms gives 441 frames.
    if (frames <= 0) return;
    s.lastPump = now;
    s.scratch.resize(static_cast<size_t>(frames) * kChannels);
    s.mixer->Mix(s.scratch.data(), frames);
}

uint32_t Audio::Play(const std::string& name, float volume, bool loop) {
    State& s = S();
    if (!s.mixer) return 0;
    // Mix applies queued commands at the start of its block, so the time already passed is mixed
    // first; otherwise it would be taken off the new sound.
    Pump();
    auto clip = SoundBank::Get(name);
    if (!clip) return 0;
    return s.mixer->Play(std::move(clip), volume, loop);
}

uint32_t Audio::PlayOneShot(const std::string& name, float volume) { return Play(name, volume, false); }

void Audio::Stop(uint32_t voice) {
    if (Mixer* m = mixer()) m->Stop(voice);
}

void Audio::SetVolume(uint32_t voice, float volume) {
    if (Mixer* m = mixer()) m->SetVolume(voice, volume);
}

bool Audio::IsPlaying(uint32_t voice) {
    Mixer* m = mixer();
    if (!m) return false;
    Pump();
    return m->IsPlaying(voice);
}

void Audio::SetMute(bool mute) {
    S().mute = mute;
    if (Mixer* m = mixer()) m->SetMuted(mute);
}
bool Audio::mute() { return S().mute; }

void Audio::SetPaused(bool paused) {
    Pump();  // time up to now was heard (or not) unpaused
    State& s = S();
    s.paused = paused;
    if (s.mixer) s.mixer->SetPaused(s.paused || s.suspended);
}
bool Audio::paused() { return S().paused; }

void Audio::SetSuspended(bool suspended) {
    Pump();
    State& s = S();
    s.suspended = suspended;
    // Either flag alone holds the mixer: ending the suspension while paused is set leaves it
    // paused.
    if (s.mixer) s.mixer->SetPaused(s.paused || s.suspended);
}
bool Audio::suspended() { return S().suspended; }

}  // namespace engine
