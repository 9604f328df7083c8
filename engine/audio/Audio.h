#pragma once
// The game's sound output: the audio device, the mixer and the sounds by name.
//
//   Audio::Init(mute)            host start-up; opens the device if there is one
//   Audio::PlayOneShot("coin")   fire and forget
//   Audio::SetMute(true)         master mute (the game's sound setting)
//   Audio::Shutdown()            host exit
//
// Without a device (headless, CI, SDL_AUDIODRIVER=dummy or no audio at all) everything
// works the same and nothing is heard: the mixer is then advanced by the main thread on
// the wall clock, so sounds still end when they would have. Nothing here blocks or throws.
#include "engine/audio/Mixer.h"

#include <cstdint>
#include <string>

namespace engine {

class Audio {
public:
    // Safe to call again (the second call only sets the mute). Returns whether a device opened.
    static bool Init(bool mute);
    static void Shutdown();
    static bool initialized();
    static bool hasDevice();

    // Plays a sound by name once; returns its voice (0 when nothing plays).
    static uint32_t PlayOneShot(const std::string& name, float volume = 1.f);
    // Starts a voice on a clip by name (sources use it).
    static uint32_t Play(const std::string& name, float volume, bool loop);
    static void Stop(uint32_t voice);
    static void SetVolume(uint32_t voice, float volume);
    static bool IsPlaying(uint32_t voice);

    static void SetMute(bool mute);
    static bool mute();
    // The listener's pause: every voice holds and the output is silent.
    static void SetPaused(bool paused);
    static bool paused();
    // The host's hold while the window is in the background: silent like the pause, but
    // its own switch, so regaining focus never undoes the player's sound setting.
    static void SetSuspended(bool suspended);
    static bool suspended();

    // Without a device: mixes the wall-clock time passed since the last call into nothing.
    // Called by the calls above; a host may call it once a frame.
    static void Pump();
    // The mixer, for tests and the developer overlay; null before Init.
    static Mixer* mixer();
};

}  // namespace engine
