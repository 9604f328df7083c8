// The game's sound as a player hears it: SDL's disk driver writes every sample the game
// plays into a file, so a run shows whether its shots were heard, and a muted run (by the
// command line or by the saved sound setting) that nothing was.
#include "engine/platform/PreferenceStore.h"
#include "support/GameProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;
using tanktest::GameRun;
using tanktest::TempDir;

namespace {

struct Heard {
    size_t samples = 0;
    float peak = 0;
};

// The device plays 32-bit floats, interleaved stereo (what the mixer asks for).
Heard ReadSamples(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Heard h;
    h.samples = bytes.size() / sizeof(float);
    for (size_t i = 0; i < h.samples; ++i) {
        float v = 0;
        std::memcpy(&v, bytes.data() + i * sizeof(float), sizeof v);
        h.peak = std::max(h.peak, std::fabs(v));
    }
    return h;
}

int ShotsOf(const std::string& output) {
    for (const std::string& line : tanktest::LinesWith(output, "\"shots\"")) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object()) return j.value("shots", 0);
    }
    return -1;
}

struct SoundCase {
    const char* name;
    bool muteFlag;      // --mute on the command line
    bool settingOff;    // the player switched sound off in an earlier run
    bool expectHeard;
};

class GameSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(GameSound, ShotsAreHeardUnlessMuted) {
    if (tanktest::GameBinary().empty()) GTEST_SKIP() << "TANKYARD_BIN does not name the built game";
    const SoundCase& c = GetParam();
    TempDir dir("sound");
    fs::path data = dir.path() / "data";
    fs::create_directories(data);
    if (c.settingOff) {
        engine::PreferenceStore store(data / engine::PreferenceStore::kFileName);
        store.SetString("EtcUserInfo", R"({"soundState":1})");
    }
    fs::path raw = dir.path() / "out.raw";
    std::vector<std::string> args = {"--headless", "--autopilot", "--seed", "3", "--seconds", "8", "--data-dir", data.string()};
    if (c.muteFlag) args.push_back("--mute");
    GameRun run = tanktest::RunGame(args, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(tanktest::LinesWith(run.output, "no audio").size(), 0u) << run.output;
    ASSERT_GT(ShotsOf(run.output), 0) << "the tank fired in this run:\n" << run.output;
    Heard h = ReadSamples(raw);
    ASSERT_GT(h.samples, 4096u) << "the device played for the length of the run";
    if (c.expectHeard) EXPECT_GT(h.peak, 0.05f) << "shots are heard";
    else EXPECT_EQ(h.peak, 0.f) << "a muted run is silent";
}

INSTANTIATE_TEST_SUITE_P(Runs, GameSound,
                         ::testing::Values(SoundCase{"SoundOn", false, false, true}, SoundCase{"MuteFlag", true, false, false},
                                           SoundCase{"SoundSettingOff", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// No sound device at all: one warning, and the game plays on.
TEST(GameSoundDevice, AMissingDeviceIsOneWarningAndPlayGoesOn) {
    if (tanktest::GameBinary().empty()) GTEST_SKIP() << "TANKYARD_BIN does not name the built game";
    GameRun run = tanktest::RunGame({"--headless", "--autopilot", "--seconds", "3"}, {"SDL_AUDIODRIVER=no_such_driver"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(tanktest::LinesWith(run.output, "sound is off").size(), 1u) << run.output;
    EXPECT_GT(ShotsOf(run.output), 0) << run.output;
}

}  // namespace
