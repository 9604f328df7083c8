#pragma once
// The software mixer between the game (main thread) and the audio device's callback
// thread. The two sides share nothing but a lock-free command queue and one atomic
// counter per voice slot: commands go in (play, stop, volume), and the device counts each
// slot's ended passes. Mixing never takes a lock, so the callback cannot stall the main
// thread and the main thread cannot stall the callback.
//
// The main thread hands out voice slots itself: a slot is free once the device has
// counted the end of the pass last started in it. A voice id names a slot and a pass,
// so an old id never controls a newer sound in the same slot.
//
// Main-thread side: Play, Stop, SetVolume, IsPlaying, SetPaused, SetMuted, SetMasterVolume.
// Device side: Mix (the callback; without a device the main thread calls it to keep time).
#include "engine/audio/AudioClip.h"
#include "engine/audio/SpscQueue.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mixer {
public:
    static constexpr int kMaxVoices = 32;

    Mixer(int sampleRate, int channels);

    // --- main thread ---
    // Returns the voice's id; 0 when there is nothing to play or every voice is busy.
    uint32_t Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(uint32_t voice);
    void StopAll();
    void SetVolume(uint32_t voice, float volume);
    // True from Play until the device has finished or stopped the voice.
    bool IsPlaying(uint32_t voice);
    int liveVoices();
    // Paused: voices hold their place and the output is silent. Muted: voices go on, silently.
    void SetPaused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }
    bool paused() const { return paused_.load(std::memory_order_relaxed); }
    void SetMuted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
    bool muted() const { return muted_.load(std::memory_order_relaxed); }
    void SetMasterVolume(float v) { master_.store(v, std::memory_order_relaxed); }

    // --- device thread ---
    // Fills `frames` interleaved frames of `channels` floats in [-1, 1].
    void Mix(float* out, int frames);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

private:
    enum class Op : uint8_t { Play, Stop, StopAll, Volume };
    struct Command {
        Op op = Op::Play;
        int slot = 0;
        uint32_t pass = 0;
        const AudioClip* clip = nullptr;  // kept alive by clips_ until the slot is reused
        float volume = 1;
        bool loop = false;
    };
    struct Voice {  // device thread only
        uint32_t pass = 0;
        bool active = false;
        const AudioClip* clip = nullptr;
        size_t pos = 0;
        float volume = 1;
        bool loop = false;
    };
    void Send(const Command& c);
    void Flush();  // main thread: commands that found the queue full go first
    bool Busy(int slot) const;
    void End(int slot);  // device thread

    const int sampleRate_;
    const int channels_;
    SpscQueue<Command, 256> commands_;
    std::atomic<uint32_t> ended_[kMaxVoices];  // device: the last pass ended in each slot
    std::atomic<bool> paused_{false};
    std::atomic<bool> muted_{false};
    std::atomic<float> master_{1.f};
    // main thread
    uint32_t started_[kMaxVoices] = {};  // the last pass started in each slot
    std::shared_ptr<const AudioClip> clips_[kMaxVoices];
    std::vector<Command> backlog_;
    // device thread
    Voice voices_[kMaxVoices];
};

}  // namespace engine
