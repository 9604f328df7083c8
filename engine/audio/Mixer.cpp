/*
 * Mixes up to kMaxVoices clips into one float stream, steered by commands from the main thread.
 * Play picks a free slot, keeps the clip alive and queues a command; Mix drains the queue, adds up
 * the active voices and reports each finished one through End. A slot is busy while its started
 * and ended passes differ, which is how the main thread learns that it may reuse the slot and
 * release its clip.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
// A voice id: the pass in the high bits, the slot in the low byte; never 0.
constexpr uint32_t kPassMask = 0xFFFFFFu;
// Slot 3 in pass 2 gives 2 * 256 + 3 = 515; SlotOf and PassOf take it apart again.
uint32_t MakeId(int slot, uint32_t pass) { return (pass << 8) | static_cast<uint32_t>(slot); }
int SlotOf(uint32_t id) { return static_cast<int>(id & 0xFFu); }
uint32_t PassOf(uint32_t id) { return id >> 8; }
}  // namespace

Mixer::Mixer(int sampleRate, int channels) : sampleRate_(sampleRate), channels_(std::max(1, channels)) {
    // Matches the zeros in started_, so every slot begins free.
    for (auto& e : ended_) e.store(0, std::memory_order_relaxed);
}

// ---- main thread ----------------------------------------------------------------------

void Mixer::Flush() {
    size_t sent = 0;
    while (sent < backlog_.size() && commands_.Push(backlog_[sent])) ++sent;
    backlog_.erase(backlog_.begin(), backlog_.begin() + static_cast<std::ptrdiff_t>(sent));
}

// A new command joins a waiting backlog even if the queue has room by now. A Stop that overtook
// its own Play would be ignored, and the sound would then start.
void Mixer::Send(const Command& c) {
    Flush();
    if (!backlog_.empty() || !commands_.Push(c)) backlog_.push_back(c);  // order is kept
}

// The acquire pairs with the release in End: once the slot reads as free, the device side has
// finished with its clip pointer.
bool Mixer::Busy(int slot) const { return ended_[slot].load(std::memory_order_acquire) != started_[slot]; }

uint32_t Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    Flush();
    if (!clip || clip->samples.empty()) return 0;
    int slot = -1;
    for (int i = 0; i < kMaxVoices; ++i)
        if (!Busy(i)) {
            slot = i;
            break;
        }
    if (slot < 0) return 0;  // every voice busy: this sound is dropped
    // Passes run from 1 to 0xFFFFFF and then return to 1. Pass 0 is skipped because with slot 0 it
    // would make the id 0, which means no voice.
    uint32_t pass = (started_[slot] + 1) & kPassMask;
    if (pass == 0) pass = 1;
    started_[slot] = pass;
    Command c;
    c.op = Op::Play;
    c.slot = slot;
    c.pass = pass;
    c.clip = clip.get();
    c.volume = std::max(0.f, volume);
    c.loop = loop;
    clips_[slot] = std::move(clip);  // the device has let go of the slot's previous clip
    Send(c);
    return MakeId(slot, pass);
}

void Mixer::Stop(uint32_t voice) {
    if (!IsPlaying(voice)) return;
    Command c;
    c.op = Op::Stop;
    c.slot = SlotOf(voice);
    c.pass = PassOf(voice);
    Send(c);
}

// Takes its place in the queue like other commands, so sounds played after it are not stopped.
void Mixer::StopAll() {
    Command c;
    c.op = Op::StopAll;
    Send(c);
}

void Mixer::SetVolume(uint32_t voice, float volume) {
    if (!IsPlaying(voice)) return;
    Command c;
    c.op = Op::Volume;
    c.slot = SlotOf(voice);
    c.pass = PassOf(voice);
    c.volume = std::max(0.f, volume);
    Send(c);
}

bool Mixer::IsPlaying(uint32_t voice) {
    Flush();
    int slot = SlotOf(voice);
    if (voice == 0 || slot >= kMaxVoices) return false;
    return started_[slot] == PassOf(voice) && Busy(slot);
}

int Mixer::liveVoices() {
    Flush();
    int n = 0;
    for (int i = 0; i < kMaxVoices; ++i) n += Busy(i) ? 1 : 0;
    return n;
}

// ---- device thread --------------------------------------------------------------------

void Mixer::End(int slot) {
    Voice& v = voices_[slot];
    v.active = false;
    v.clip = nullptr;
    ended_[slot].store(v.pass, std::memory_order_release);  // the main thread may reuse the slot now
}

void Mixer::Mix(float* out, int frames) {
    // Mix adds to the buffer, and the paused return below relies on it being silent already.
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * static_cast<size_t>(channels_));
    Command c;
    // Commands are drained before the pause check, so a Stop sent during a pause still frees its
    // slot.
    while (commands_.Pop(c)) {
        switch (c.op) {
            case Op::Play:
                voices_[c.slot] = Voice{c.pass, true, c.clip, 0, c.volume, c.loop};
                break;
            case Op::Stop:
                // The voice may have run out while its Stop was queued; then there is nothing left
                // to end.
                if (voices_[c.slot].active && voices_[c.slot].pass == c.pass) End(c.slot);
                break;
            case Op::StopAll:
                for (int i = 0; i < kMaxVoices; ++i)
                    if (voices_[i].active) End(i);
                break;
            case Op::Volume:
                if (voices_[c.slot].pass == c.pass) voices_[c.slot].volume = c.volume;
                break;
        }
    }
    if (paused_.load(std::memory_order_relaxed)) return;  // voices hold their place
    const bool silent = muted_.load(std::memory_order_relaxed);
    const float master = std::clamp(master_.load(std::memory_order_relaxed), 0.f, 1.f);
    const size_t ch = static_cast<size_t>(channels_);
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = voices_[i];
        if (!v.active) continue;
        const std::vector<float>& s = v.clip->samples;
        const size_t n = s.size();
        const float gain = v.volume * master;
        for (size_t f = 0; f < static_cast<size_t>(frames); ++f) {
            // A looping clip of 100 samples over 250 frames wraps at frames 100 and 200 and leaves
            // pos at 50.
            if (v.pos >= n) {
                if (!v.loop) break;
                v.pos = 0;
            }
            if (!silent) {
                float x = s[v.pos] * gain;
                for (size_t k = 0; k < ch; ++k) out[f * ch + k] += x;
            }
            ++v.pos;
        }
        // Ends the voice in the same block that read its last sample, so the slot is free without
        // waiting for another Mix.
        if (!v.loop && v.pos >= n) End(i);
    }
    if (!silent) {
        const size_t total = static_cast<size_t>(frames) * ch;
        // Voices add up without scaling: two samples of 0.7 make 1.4, which is cut to 1.
        for (size_t i = 0; i < total; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
    }
}

}  // namespace engine
