// The UI gallery in the built game's real window on a virtual X display: the picture it
// writes shows the widgets where the layout puts them, in their own colours (a gold coin
// is gold, the play button green, the gem cyan, the close button red).
#include "app/GameApp.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Runs the built game on a virtual display, lets it write a screenshot and checks the colours
// found where the widgets should be. SetUp then builds the same scene inside the test at the same
// size, and its rectangles tell ForPixels which part of the picture to read. Mean and WhiteShare
// reduce those pixels to numbers for the test. A failure can therefore come from the drawing or
// from a layout that differs between the two.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Tries each directory of PATH for a file that may be executed. Empty entries are passed over, and
// an unset PATH gives false.
bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string d; std::getline(dirs, d, ':');)
        if (!d.empty() && access((fs::path(d) / program).c_str(), X_OK) == 0) return true;
    return false;
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};

class GalleryScreenshot : public ::testing::TestWithParam<Vec2> {
protected:
    fs::path dir;
    // Three bytes per pixel with the top row first. It is owned by the fixture and stays null if
    // SetUp skips or the picture can't be read.
    unsigned char* px = nullptr;
    int w = 0, h = 0;

    void SetUp() override {
        const char* bin = std::getenv("TANKYARD_BIN");
        const char* assets = std::getenv("TANK_ASSETS");
        if (!bin || !assets) GTEST_SKIP() << "TANKYARD_BIN and TANK_ASSETS name the built game and its content";
        if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed, so no virtual display can be started";
        // The process id keeps test processes that run side by side apart. Cases in one process
        // can reuse the name because TearDown deletes the directory.
        dir = fs::temp_directory_path() / ("tankyard-gallery-" + std::to_string(getpid()));
        fs::create_directories(dir);
        const Vec2 size = GetParam();
        const std::string wh = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        const fs::path shot = dir / "gallery.png";
        // With -a, xvfb-run picks a free display number itself. The virtual screen has exactly the
        // window's size, and both output streams go to a log that is shown when a later check
        // fails.
        const std::string cmd = "env SDL_VIDEODRIVER=x11 xvfb-run -a -s " + Quote("-screen 0 " + wh + "x24") + " " + Quote(bin) +
                                " --scene ui_gallery --window " + wh + " --mute --frames 20 --data-dir " + Quote((dir / "data").string()) +
                                " --screenshot " + Quote(shot.string()) + " > " + Quote((dir / "log.txt").string()) + " 2>&1";
        int rc = std::system(cmd.c_str());
        std::ifstream log(dir / "log.txt");
        std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        ASSERT_EQ(rc, 0) << output;
        int n = 0;
        // The final 3 asks for RGB whatever the file holds, and ForPixels relies on that when it
        // steps by three bytes.
        px = stbi_load(shot.c_str(), &w, &h, &n, 3);
        ASSERT_NE(px, nullptr) << output;
        // The rectangles are computed for the requested size, so a picture of another size would
        // be read in the wrong places.
        ASSERT_EQ(w, int(size.x));
        ASSERT_EQ(h, int(size.y));

        // Where the layout puts the widgets at this window size.
        Resources::SetRoot(assets);
        app::RegisterAllTypes();
        Screen::Set(w, h);
        Input::SetScreenSize(w, h);
        root = Instantiate(Template::Load("Scenes/ui_gallery"));
        ASSERT_TRUE(root);
        scene.Tick(1.f / 60);
    }
    void TearDown() override {
        // TearDown also runs after a skip, when there is no picture and dir is still empty. The
        // error code keeps a failed delete from throwing.
        if (px) stbi_image_free(px);
        Screen::Reset();
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }

    // Visits the picture's pixels inside a widget's rectangle (UI space is y-up, rows are not).
    template <class F>
    int ForPixels(const std::string& path, F&& f) {
        Transform* t = root->transform()->Find(path);
        EXPECT_TRUE(t) << path;
        if (!t) return 0;
        ui::Rect r = t->gameObject()->GetComponent<ui::RectTransform>()->ScreenRect();
        int count = 0;
        // Leaves out a border so that edges blended with their surroundings don't count: a span
        // from 10 to 20 visits 11 to 18.
        for (int y = int(r.y) + 1; y < int(r.max().y) - 1; ++y)
            for (int x = int(r.x) + 1; x < int(r.max().x) - 1; ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                // Turns the y-up row into a picture row. At a height of 960, row 0 becomes 959.
                f(px + ((h - 1 - y) * w + x) * 3);
                ++count;
            }
        EXPECT_GT(count, 0) << path;
        return count;
    }
    Rgb Mean(const std::string& path) {
        Rgb sum;
        int n = ForPixels(path, [&](const unsigned char* p) {
            sum.r += p[0];
            sum.g += p[1];
            sum.b += p[2];
        });
        // With no pixels visited the sum is still zero and is returned as it is, which avoids a
        // division by zero. ForPixels has already reported the failure.
        return n ? Rgb{sum.r / n, sum.g / n, sum.b / n} : sum;
    }
    double WhiteShare(const std::string& path) {
        int white = 0;
        // All three channels must exceed 220, so a light yellow of 255, 255, 200 doesn't count as
        // white.
        int n = ForPixels(path, [&](const unsigned char* p) { white += p[0] > 220 && p[1] > 220 && p[2] > 220; });
        return n ? double(white) / n : 0;
    }

    Scene scene;
    GameObject* root = nullptr;
};

TEST_P(GalleryScreenshot, WidgetsShowInTheirColoursWhereTheLayoutPutsThem) {
    const std::string icons = "GalleryCanvas/Gallery_Icons/Grid/";
    Rgb gold = Mean(icons + "Icon_Gold");
    // The mean takes in whatever surrounds the coin in its rectangle, so the test asks for a lead
    // of one channel over another and not for an exact colour. A mean of 200, 160, 90 passes, as
    // 200 is above 150 and 160 above 110.
    EXPECT_GT(gold.r, gold.b + 60) << "gold coin";
    EXPECT_GT(gold.g, gold.b + 20) << "gold coin";
    Rgb gem = Mean(icons + "Icon_Gem");
    EXPECT_GT(gem.b, gem.r + 30) << "cyan gem";
    EXPECT_GT(gem.g, gem.r + 20) << "cyan gem";
    Rgb close = Mean("GalleryCanvas/Header/Close");
    EXPECT_GT(close.r, close.g + 60) << "red close button";
    Rgb play = Mean("GalleryCanvas/Gallery_Controls/Button_Play");
    EXPECT_GT(play.g, play.r + 40) << "green play button";
    EXPECT_GT(play.g, play.b + 40) << "green play button";
    // Letters fill only a small part of the title's rectangle, so a share of 4 percent is enough.
    EXPECT_GT(WhiteShare("GalleryCanvas/Header/Title"), 0.04) << "the white title is drawn";
    EXPECT_LT(WhiteShare("GalleryCanvas/Gallery_Images/SimpleColor"), 0.01) << "a plain blue image has no white in it";
}

// Each size starts the game afresh through SetUp.
INSTANTIATE_TEST_SUITE_P(PhoneSizes, GalleryScreenshot, ::testing::Values(Vec2(540, 960), Vec2(1080, 1920)),
                         [](const auto& info) { return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y)); });

}  // namespace
