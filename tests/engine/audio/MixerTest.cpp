/*
 * Plays generated ramps through a Mixer and reads the exact samples that come out. Play, Stop and
 * SetVolume are the game's side, and Mix is the device's side, which takes up the waiting commands
 * and writes interleaved frames. In the fixture tests one thread plays both sides, so each result
 * is exact; the last test gives Mix a thread of its own. Ramp and fixture share a rate of 100, so
 * one frame uses one clip sample.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace engine;

namespace {

// Sample i is scale * (i + 1), so a value tells the position in the clip: 0.03 is the third
// sample. No sample is 0, so a 0 in the output means silence.
std::shared_ptr<const AudioClip> Ramp(size_t n, float scale = 0.01f) {
    auto c = std::make_shared<AudioClip>();
    c->name = "ramp";
    c->sampleRate = 100;
    for (size_t i = 0; i < n; ++i) c->samples.push_back(scale * static_cast<float>(i + 1));
    return c;
}

class MixerFixture : public ::testing::Test {
protected:
    Mixer mixer{100, 2};
    std::vector<float> out;
    // Mixes `frames` frames; returns the left channel.
    std::vector<float> Mix(int frames) {
        // Filled with 99 so that a frame Mix fails to overwrite shows up.
        out.assign(static_cast<size_t>(frames) * 2, 99.f);
        mixer.Mix(out.data(), frames);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) {
            left.push_back(out[static_cast<size_t>(i) * 2]);
            EXPECT_EQ(out[static_cast<size_t>(i) * 2], out[static_cast<size_t>(i) * 2 + 1]) << "both channels alike";
        }
        return left;
    }
};

}  // namespace

TEST_F(MixerFixture, PlaysTheClipAtItsVolumeThenEnds) {
    uint32_t v = mixer.Play(Ramp(4), 0.5f, false);
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(mixer.IsPlaying(v));
    auto l = Mix(6);
    // 0.01 * 0.5 for the first sample and 0.04 * 0.5 for the fourth. Frame 4 is past the end, so
    // the voice ends within this one Mix.
    EXPECT_FLOAT_EQ(l[0], 0.005f);
    EXPECT_FLOAT_EQ(l[3], 0.02f);
    EXPECT_FLOAT_EQ(l[4], 0.f);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_EQ(mixer.liveVoices(), 0);
}

TEST_F(MixerFixture, LoopWrapsUntilStopped) {
    uint32_t v = mixer.Play(Ramp(3), 1.f, true);
    auto l = Mix(7);
    // With three samples, frames 0, 3 and 6 are all the first one.
    EXPECT_FLOAT_EQ(l[3], 0.01f);
    EXPECT_FLOAT_EQ(l[6], 0.01f);
    EXPECT_TRUE(mixer.IsPlaying(v));
    mixer.Stop(v);
    // The stop already holds for the first frame of the next Mix.
    EXPECT_EQ(Mix(2)[0], 0.f);
    EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST_F(MixerFixture, VoicesAddUpAndAreClamped) {
    mixer.Play(Ramp(2, 0.3f), 1.f, false);
    mixer.Play(Ramp(2, 0.3f), 1.f, false);
    auto l = Mix(2);
    EXPECT_FLOAT_EQ(l[0], 0.6f);
    EXPECT_FLOAT_EQ(l[1], 1.f) << "1.2 clamped";
}

TEST_F(MixerFixture, PauseHoldsThePlaceAndMuteDoesNot) {
    uint32_t v = mixer.Play(Ramp(10), 1.f, false);
    // Uses samples 1 and 2. The three paused frames use none, so 0.03 follows; the three muted
    // frames use samples 4 to 6, so 0.07 follows.
    Mix(2);
    mixer.SetPaused(true);
    EXPECT_EQ(Mix(3)[0], 0.f);
    mixer.SetPaused(false);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.03f) << "continues with the third sample";
    mixer.SetMuted(true);
    EXPECT_EQ(Mix(3)[2], 0.f);
    mixer.SetMuted(false);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.07f) << "time ran on while muted";
    EXPECT_TRUE(mixer.IsPlaying(v));
}

TEST_F(MixerFixture, VolumeChangesReachAPlayingVoice) {
    uint32_t v = mixer.Play(Ramp(10), 1.f, false);
    Mix(1);
    mixer.SetVolume(v, 0.f);
    EXPECT_EQ(Mix(1)[0], 0.f);
    mixer.SetMasterVolume(0.5f);
    mixer.SetVolume(v, 1.f);
    // Third sample, 0.03, times master 0.5 times voice volume 1. The frame at volume 0 still used
    // up the second sample.
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.015f);
}

TEST_F(MixerFixture, AVoiceTooManyIsRefusedUntilOneEnds) {
    std::vector<uint32_t> ids;
    // Volume 0 still occupies a voice, and 100 samples outlast the few frames mixed here, so no
    // voice ends by itself.
    for (int i = 0; i < Mixer::kMaxVoices; ++i) ids.push_back(mixer.Play(Ramp(100), 0.f, false));
    EXPECT_EQ(mixer.Play(Ramp(100), 0.f, false), 0u) << "every voice busy";
    mixer.Stop(ids[3]);
    // Lets the stop take effect before the next Play looks for a free voice.
    Mix(1);
    uint32_t again = mixer.Play(Ramp(100), 0.f, false);
    EXPECT_NE(again, 0u);
    EXPECT_NE(again, ids[3]) << "the freed slot comes back under a new id";
    EXPECT_FALSE(mixer.IsPlaying(ids[3]));
    mixer.Stop(ids[3]);  // an old id does not stop the newer sound in its slot
    Mix(1);
    EXPECT_TRUE(mixer.IsPlaying(again));
}

TEST_F(MixerFixture, NothingToPlayGivesNoVoice) {
    EXPECT_EQ(mixer.Play(nullptr, 1.f, false), 0u);
    // A clip without samples is refused like a null one.
    EXPECT_EQ(mixer.Play(std::make_shared<AudioClip>(), 1.f, false), 0u);
    mixer.Stop(12345);  // unknown voices are ignored
    EXPECT_FALSE(mixer.IsPlaying(0));
    EXPECT_FALSE(mixer.IsPlaying(0xFFFFFFFFu));
}

TEST_F(MixerFixture, CommandsBeyondTheQueueKeepTheirOrder) {
    // More commands than the queue holds before the device reads any: the last one wins.
    uint32_t v = mixer.Play(Ramp(100), 1.f, false);
    // With the Play before and the SetVolume after, 601 commands wait before the first Mix.
    for (int i = 0; i < 599; ++i) mixer.SetVolume(v, 0.f);
    mixer.SetVolume(v, 0.5f);
    // Four rounds use samples 1 to 4 while the waiting commands drain. IsPlaying is called for
    // that effect, so its result is ignored.
    for (int k = 0; k < 4; ++k) {
        Mix(1);
        mixer.IsPlaying(v);  // the game's side sends what waited
    }
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.5f * 0.05f);  // the fifth sample, at the last volume
}

TEST(MixerThreads, DeviceThreadAndGameThreadNeverWaitForEachOther) {
    Mixer mixer(1000, 2);
    std::atomic<bool> run{true};
    std::thread device([&] {
        std::vector<float> buf(64 * 2);
        while (run.load()) mixer.Mix(buf.data(), 64);
    });
    auto clip = Ramp(50);
    std::vector<uint32_t> ids;
    for (int i = 0; i < 2000; ++i) {
        // May be 0 when every voice is busy, and that 0 goes on to Stop and SetVolume, which must
        // ignore it.
        uint32_t v = mixer.Play(clip, 0.5f, i % 7 == 0);
        if (i % 3 == 0) mixer.Stop(v);
        if (i % 5 == 0) mixer.SetVolume(v, 0.2f);
        if (i % 7 == 0) ids.push_back(v);
    }
    // Without these stops the wait below would never end. The other sounds run out by themselves,
    // as the device thread is still mixing.
    for (uint32_t v : ids) mixer.Stop(v);  // the loops
    while (mixer.liveVoices() > 0) std::this_thread::yield();
    // Must come before join, or the device thread would never leave its loop.
    run = false;
    device.join();
    EXPECT_EQ(mixer.liveVoices(), 0);
}
