/*
 * Renders sound descriptions to sample buffers and measures them, mostly by counting sign changes
 * for pitch and taking the root mean square for loudness. One suite runs over each name the
 * SoundBank lists and checks the clip it loads. The synthesis tests build a SoundDesc in code,
 * usually from one layer, and pass it to SoundSynth::Render. The rest covers how descriptions are
 * parsed and validated, with errors gathered in a LoadContext, and how the bank resolves names.
 */
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundDesc.h"
#include "engine/audio/SoundSynth.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
constexpr int kRate = 8000;  // small buffers; the shapes are what count

SoundDesc OneLayer(SoundLayer l, float volume = 1.f) {
    SoundDesc d;
    d.volume = volume;
    d.layers = {l};
    return d;
}

// Sign changes in [from, to): about twice the frequency per second.
int Crossings(const std::vector<float>& s, size_t from, size_t to) {
    // Starts at from + 1, so both samples of each pair lie in the range. Zero counts as positive,
    // so touching zero from above is no crossing.
    int n = 0;
    for (size_t i = from + 1; i < to && i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

// Divides by the samples actually read, since the range may run past the end. An empty range gives
// 0, the same as silence.
float Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = from; i < to && i < s.size(); ++i, ++n) sum += static_cast<double>(s[i]) * s[i];
    return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.f;
}
}  // namespace

// ---- every shipped sound ------------------------------------------------------------

class ShippedSound : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedSound, ParsesAndRendersAudibleBoundedSamples) {
    std::vector<std::string> errors;
    auto clip = SoundBank::Load(GetParam(), &errors);
    // Stops here on null, as the lines below use the clip. Load errors are then listed one by one,
    // and each fails the test.
    ASSERT_NE(clip, nullptr);
    for (auto& e : errors) ADD_FAILURE() << e;
    ASSERT_FALSE(clip->samples.empty());
    EXPECT_LE(clip->length(), 3.f) << "sounds are short";
    float peak = 0;
    for (float v : clip->samples) {
        // Checked before the peak, because std::max(peak, NaN) keeps peak and would hide a NaN.
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::abs(v));
    }
    EXPECT_LE(peak, 1.f);
    EXPECT_GT(peak, 0.05f) << "audible";
    // A single spike could pass the peak check, but not this average over the whole clip.
    EXPECT_GT(Rms(clip->samples, 0, clip->samples.size()), 0.005f);
    // The ends are quiet: no click when a sound starts or stops.
    EXPECT_LT(std::abs(clip->samples.back()), 0.05f);
}

// Names() is read when the tests are registered, before any of them runs. The sound's name becomes
// the test's name, and GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Content, ShippedSound, ::testing::ValuesIn(SoundBank::Names()),
                         [](const auto& info) { return info.param; });

// The suite above cannot notice a missing sound, as it would just run one case fewer. The names
// the game needs are therefore spelled out.
TEST(SoundContent, EveryGameSoundShips) {
    auto names = SoundBank::Names();
    for (const char* n : {"shot", "explosion", "coin", "oil", "pickup", "button", "build", "levelup"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

// ---- synthesis ------------------------------------------------------------------------

TEST(SoundSynth, SineHasItsFrequency) {
    SoundLayer l;
    l.freq = 500;
    l.duration = 1;
    l.attack = l.release = 0;
    auto s = SoundSynth::Render(OneLayer(l), kRate);
    ASSERT_EQ(s.size(), static_cast<size_t>(kRate));
    // 500 cycles in one second cross zero twice each, which gives 1000. The margin covers the ends
    // and rounding.
    EXPECT_NEAR(Crossings(s, 0, s.size()), 1000, 4);
}

TEST(SoundSynth, SweepAndStepsMoveThePitch) {
    SoundLayer fall;
    fall.wave = Waveform::Square;
    fall.freq = 800;
    fall.freqEnd = 200;
    fall.sweep = Sweep::Exp;
    fall.duration = 1;
    auto s = SoundSynth::Render(OneLayer(fall), kRate);
    // If the pitch falls by equal ratios, the first quarter runs from 800 to about 566 and the
    // last from about 283 to 200. That is a factor of about 2.8, clear of the 2 asked for.
    EXPECT_GT(Crossings(s, 0, kRate / 4), 2 * Crossings(s, 3 * kRate / 4, kRate));

    SoundLayer arp;
    arp.freq = 200;
    arp.steps = {0, 12};  // the second half an octave up
    arp.stepTime = 0.5f;
    arp.duration = 1;
    arp.attack = arp.release = 0;
    auto a = SoundSynth::Render(OneLayer(arp), kRate);
    // Half a second at 200 Hz has 100 cycles and so 200 crossings; an octave up it has 400.
    EXPECT_NEAR(Crossings(a, 0, kRate / 2), 200, 3);
    EXPECT_NEAR(Crossings(a, kRate / 2, kRate), 400, 3);
}

TEST(SoundSynth, NoiseFrequencySetsHowOftenItChanges) {
    SoundLayer n;
    n.wave = Waveform::Noise;
    n.duration = 1;
    n.attack = n.release = 0;
    n.freq = 100;
    auto slow = SoundSynth::Render(OneLayer(n), kRate);
    n.freq = 0;
    auto white = SoundSynth::Render(OneLayer(n), kRate);
    // At freq 0 the sign can flip from one sample to the next, while at 100 it changes far less
    // often. The factor of 4 leaves room for chance.
    EXPECT_LT(Crossings(slow, 0, kRate), Crossings(white, 0, kRate) / 4);
}

struct EnvCase {
    float t, expected;
};
class Envelope : public ::testing::TestWithParam<EnvCase> {};
// The stages are attack to 0.1, decay to 0.3, sustain at 0.5 until 0.6, then release to 1.0. At
// 0.2 half of the decay is done: 1 - 0.5 * 0.5 = 0.75.
TEST_P(Envelope, AttackDecaySustainRelease) {
    SoundLayer l;
    l.duration = 1;
    l.attack = 0.1f;
    l.decay = 0.2f;
    l.sustain = 0.5f;
    l.release = 0.4f;
    EXPECT_NEAR(SoundSynth::Envelope(l, GetParam().t), GetParam().expected, 1e-4f);
}
// The last case lies before the layer starts. Carrying the attack slope backwards would give -1
// there, so it has to be cut to 0.
INSTANTIATE_TEST_SUITE_P(Stages, Envelope,
                         ::testing::Values(EnvCase{0.05f, 0.5f},    // halfway up
                                           EnvCase{0.2f, 0.75f},    // halfway down to sustain
                                           EnvCase{0.5f, 0.5f},     // sustained
                                           EnvCase{0.8f, 0.25f},    // halfway released
                                           EnvCase{1.0f, 0.f},      // over
                                           EnvCase{-0.1f, 0.f}));

TEST(SoundSynth, StagesLongerThanTheLayerAreSqueezed) {
    SoundLayer l;
    l.duration = 0.1f;
    l.attack = 0.1f;
    l.release = 0.1f;  // each takes half
    // Attack and release ask for 0.2 in a layer of 0.1, so each shrinks to 0.05. The peak is then
    // at 0.05, and 0.075 is halfway through the release.
    EXPECT_NEAR(SoundSynth::Envelope(l, 0.05f), 1.f, 1e-3f);
    EXPECT_NEAR(SoundSynth::Envelope(l, 0.075f), 0.5f, 1e-3f);
}

TEST(SoundSynth, LoudLayersAreLimitedThenScaledByVolume) {
    SoundLayer l;
    l.wave = Waveform::Square;
    l.freq = 100;
    l.duration = 0.5f;
    l.volume = 1;
    l.attack = l.release = 0;
    SoundDesc d = OneLayer(l, 0.5f);
    d.layers.push_back(l);  // two full squares in phase: 2.0 before limiting
    auto s = SoundSynth::Render(d, kRate);
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    // Limiting takes 2.0 to 1.0, and the volume makes that 0.5. In the other order 2.0 * 0.5 = 1.0
    // would pass the limit and the peak would be 1.0.
    EXPECT_NEAR(peak, 0.5f, 1e-4f);
}

TEST(SoundSynth, RepeatsLeaveGapsAndStartsOffset) {
    SoundLayer l;
    l.wave = Waveform::Square;
    l.freq = 400;
    l.duration = 0.1f;
    l.attack = l.release = 0;
    l.repeat = 3;
    l.repeatGap = 0.1f;
    l.start = 0.1f;
    SoundDesc d = OneLayer(l);
    // Start 0.1, three sounds of 0.1 and two gaps of 0.1. No gap follows the last sound.
    EXPECT_NEAR(d.Length(), 0.6f, 1e-5f);
    auto s = SoundSynth::Render(d, kRate);
    const size_t tenth = kRate / 10;
    for (int k = 0; k < 6; ++k) {
        // Each window is 800 samples, less 20 at both ends, so that rounding at a boundary cannot
        // mix sound into silence.
        float rms = Rms(s, k * tenth + 20, (k + 1) * tenth - 20);
        if (k % 2 == 1) EXPECT_GT(rms, 0.5f) << k;   // 0.1-0.2, 0.3-0.4, 0.5-0.6 sound
        else EXPECT_LT(rms, 1e-6f) << k;              // the start and the gaps are silent
    }
}

TEST(SoundSynth, SameSeedSameNoise) {
    SoundLayer l;
    l.wave = Waveform::Noise;
    l.freq = 0;
    l.duration = 0.05f;
    auto a = SoundSynth::Render(OneLayer(l), kRate, 5);
    auto b = SoundSynth::Render(OneLayer(l), kRate, 5);
    auto c = SoundSynth::Render(OneLayer(l), kRate, 6);
    // Compares each sample exactly, so a seed must repeat the noise bit for bit. The check below
    // shows that the seed really reaches the noise.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(SoundDescription, ParseAndCheckReportBadValues) {
    LoadContext ctx("bad.sound");
    auto d = SoundDesc::Parse(R"({ "volume": 2, "layers": [ { "wave": "buzz" },
                                    { "duration": 0, "freq": -1, "steps": [1], "stepTime": 0 } ], "pitch": 3 })",
                              ctx);
    // Bad values do not make Parse fail: it still returns a description, so Validate can add its
    // errors to the same context.
    ASSERT_TRUE(d.has_value());
    d->Validate(ctx);
    std::string all;
    for (auto& e : ctx.errors()) all += e + "\n";
    for (const char* want : {"\"buzz\"", "pitch: unknown field", "volume", "duration must be above 0", "freq must be above 0",
                             "stepTime"})
        EXPECT_NE(all.find(want), std::string::npos) << want << "\n" << all;

    // A fresh context, so the errors found can only come from this text. Text that is not JSON
    // gives no description at all.
    LoadContext broken("broken.sound");
    EXPECT_FALSE(SoundDesc::Parse("{ not json", broken).has_value());
    EXPECT_FALSE(broken.errors().empty());
}

TEST(SoundBankLookup, MissingSoundIsNullAndReported) {
    std::vector<std::string> errors;
    EXPECT_EQ(SoundBank::Load("no_such_sound", &errors), nullptr);
    // Must stop the test on an empty list, since errors[0] is read next.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("no_such_sound"), std::string::npos);
    EXPECT_FALSE(SoundBank::Exists("no_such_sound"));
    EXPECT_TRUE(SoundBank::Exists("shot"));
}

// Widgets and game code name sounds by resource path; the bank's short names are the same.
TEST(SoundBankLookup, AResourcePathNamesTheSameSound) {
    auto clip = SoundBank::Get("coin");
    ASSERT_NE(clip, nullptr);
    for (const char* path : {"Sounds/coin", "Sounds/coin.sound", "coin.sound"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(SoundBank::Exists(path));
        // Compares pointers, so each spelling has to lead to the one clip already loaded and not
        // to an equal copy.
        EXPECT_EQ(SoundBank::Get(path), clip);
    }
    // Nothing is left once the folder is taken off, and an empty name is no sound.
    EXPECT_FALSE(SoundBank::Exists("Sounds/"));
    EXPECT_FALSE(SoundBank::Exists("Sounds/no_such_sound"));
}
