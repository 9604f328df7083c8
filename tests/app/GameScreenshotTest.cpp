// The built game in a real window on a virtual X display (xvfb-run): --screenshot writes
// a picture of the drawn world.
#include "support/GameProcess.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <set>

namespace fs = std::filesystem;

namespace {

TEST(GameScreenshot, WritesADrawnPortraitFrameAndGoesOnToTheFrameLimit) {
    if (tanktest::GameBinary().empty()) GTEST_SKIP() << "TANKYARD_BIN does not name the built game";
    fs::path xvfb = tanktest::FindProgram("xvfb-run");
    if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed, so no virtual display can be started";
    tanktest::TempDir dir("screenshot");
    // Nothing here creates the shots folder, so the run passes only if the game makes the missing
    // parent itself.
    fs::path shot = dir.path() / "shots" / "shot.png";
    // The -a option lets xvfb-run pick a free display number, so runs side by side do not collide.
    // The screen is 540x960 to match the picture size checked below.
    tanktest::GameRun run = tanktest::RunGameUnder({xvfb.string(), "-a", "-s", "-screen 0 540x960x24"},
                                                   {"--screenshot", shot.string(), "--frames", "120", "--mute"},
                                                   {"SDL_VIDEODRIVER=x11"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(fs::exists(shot)) << run.output;
    // The += works on a temporary copy and adds no separator, giving shot.png.part while shot
    // stays usable for the load below.
    EXPECT_FALSE(fs::exists(fs::path(shot) += ".part")) << "the half-written file was left behind";

    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << "the PNG does not decode: " << stbi_failure_reason();
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    std::set<unsigned> colours;
    // 540 leaves remainder 1 when divided by 7, so the sampled columns shift from row to row
    // instead of repeating the same stripes.
    for (int i = 0; i < w * h; i += 7) colours.insert(px[i * 3] | px[i * 3 + 1] << 8 | px[i * 3 + 2] << 16);
    stbi_image_free(px);
    EXPECT_GT(colours.size(), 16u) << "the frame is (nearly) one flat colour: nothing was drawn";
}

}  // namespace
