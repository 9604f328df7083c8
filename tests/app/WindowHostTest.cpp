// The window host's own behaviour: focus pause and resume, F12 screenshots with their
// notice, closing the window; and the screenshot files. (Start-up failures are tested on
// the built game, in GameCommandLineTest.)
#include "WindowTestSupport.h"

#include "app/Screenshot.h"
#include "app/WindowHost.h"
#include "engine/render/FrameCapture.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace engine;
using tanktest::Picture;
using tanktest::ReadPng;

namespace {

using WindowHost = tanktest::WindowTest;

void AppendLine(const fs::path& file, const std::string& word) {
    if (FILE* f = std::fopen(file.c_str(), "a")) {
        std::fprintf(f, "%s\n", word.c_str());
        std::fclose(f);
    }
}

// Writes what the application callbacks brought, one word a line (the run is in a child
// process, so a file carries the answer back).
struct LifecycleProbe : Component {
    fs::path file;
    bool paused = false, resumed = false;
    int updatesWhilePaused = 0;
    float firstStepBack = -1;  // the frame time of the first update after a resume
    void OnApplicationPause(bool p) override {
        AppendLine(file, p ? "pause" : "resume");
        paused = p;
        resumed = !p;
    }
    void Update() override {
        if (paused) ++updatesWhilePaused;
        if (resumed && firstStepBack < 0) firstStepBack = Time::unscaledDeltaTime();
        resumed = false;
    }
    void OnApplicationQuit() override {
        AppendLine(file, "quit");
        AppendLine(file, "updates while paused: " + std::to_string(updatesWhilePaused));
        AppendLine(file, firstStepBack >= 0 && firstStepBack < 0.15f ? "short step back" : "long step back");
    }
};

// In the background the game stands still: no update runs, and the first frame back does
// not make up for the time away.
TEST_F(WindowHost, FocusAndMinimisePauseF12SavesWithANoticeAndClosingQuits) {
    RequireDisplay();
    fs::path events = dir_ / "events.txt";
    fs::path shots = dir_ / "shots";
    fs::path shot = dir_ / "after_f12.png";
    int rc = RunInChild([&] {
        LogCapture cap;
        Scene scene;
        auto* probe = scene.CreateGameObject("probe")->AddComponent<LifecycleProbe>();
        probe->file = events;
        app::WindowOptions o = Options(shot);
        o.frames = 40;  // the pushed close ends the run long before
        o.screenshotFrame = 13;
        o.screenshotDir = shots;
        uint64_t frame = 0;
        app::WindowCallbacks cb;
        // Events pushed here are polled at the start of the next frame, as a player's are.
        cb.beforeTick = [&](float) {
            SDL_Event e{};
            ++frame;
            // Three frames in the background, each waiting a while for an event.
            if (frame == 2 || frame == 6) {
                e.type = SDL_WINDOWEVENT;
                e.window.event = frame == 2 ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
                SDL_PushEvent(&e);
            } else if (frame == 7) {
                e.type = SDL_KEYDOWN;
                e.key.keysym.scancode = SDL_SCANCODE_F12;
                e.key.keysym.sym = SDLK_F12;
                SDL_PushEvent(&e);
            } else if (frame == 9 || frame == 10) {
                e.type = SDL_WINDOWEVENT;
                e.window.event = frame == 9 ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
                SDL_PushEvent(&e);
            } else if (frame == 14) {
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
            }
        };
        int r = app::RunWindowHost(o, scene, cb);
        AppendLine(events, frame < 20 ? "closed-early" : "ran-to-limit");
        AppendLine(events, cap.Contains("screenshot saved: " + shots.string()) ? "logged" : "not-logged");
        return r;
    });
    ASSERT_EQ(rc, 0);
    auto text = Resources::ReadText(events);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text,
              "pause\nresume\npause\nresume\nquit\nupdates while paused: 0\nshort step back\nclosed-early\nlogged\n");
    int saved = 0;
    if (fs::is_directory(shots))
        for (auto& f : fs::directory_iterator(shots)) saved += f.path().filename().string().starts_with("Screenshot_") ? 1 : 0;
    EXPECT_EQ(saved, 1) << "F12 saves one timestamped picture into the data folder";
    // The notice saying where it went shows at the bottom of the following frames.
    Picture p = ReadPng(shot);
    ASSERT_FALSE(p.rgb.empty());
    int bright = 0;
    for (int y = p.h * 3 / 4; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) bright += p.Brightness(x, y) > 0.8f ? 1 : 0;
    EXPECT_GT(bright, 20) << "no notice text at the bottom of the frame";
}

TEST_F(WindowHost, AStopMessageIsShownAcrossTheMiddleOfTheScreen) {
    RequireDisplay();
    fs::path plain = dir_ / "plain.png";
    fs::path stopped = dir_ / "stopped.png";
    auto run = [&](const fs::path& shot, std::string message) {
        return RunInChild([&, shot, message] {
            Scene scene;
            app::WindowCallbacks cb;
            cb.stopMessage = [message] { return message; };
            return app::RunWindowHost(Options(shot), scene, cb);
        });
    };
    ASSERT_EQ(run(plain, ""), 0);
    ASSERT_EQ(run(stopped, "Table/Table_Quest.csv line 3, column StageNo: cell \"two\" is not an integer"), 0);
    Picture a = ReadPng(plain), b = ReadPng(stopped);
    ASSERT_FALSE(a.rgb.empty());
    ASSERT_FALSE(b.rgb.empty());
    // The panel covers the middle band; the top of the frame is left as it was.
    auto changed = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < a.w; ++x) n += std::abs(a.Brightness(x, y) - b.Brightness(x, y)) > 0.1f ? 1 : 0;
        return n;
    };
    EXPECT_GT(changed(a.h * 2 / 5, a.h * 3 / 5), a.w * 4);
    EXPECT_EQ(changed(0, a.h / 5), 0);
}

TEST(Screenshot, TimestampedNamesNeverOverwrite) {
    fs::path dir = fs::temp_directory_path() / ("tank_shots_" + std::to_string(getpid()));
    fs::remove_all(dir);
    std::time_t t = 1'700'000'000;
    fs::path a = app::TimestampedScreenshotPath(dir, t);
    EXPECT_EQ(a.parent_path(), dir);
    EXPECT_TRUE(a.filename().string().starts_with("Screenshot_"));
    EXPECT_EQ(a.extension(), ".png");
    engine::PixelBuffer img{2, 2, std::vector<uint8_t>(16, 200)};
    std::string err;
    ASSERT_TRUE(app::WritePng(a, img, &err)) << err;
    fs::path b = app::TimestampedScreenshotPath(dir, t);
    EXPECT_NE(a, b);
    EXPECT_TRUE(b.stem().string().ends_with("_2"));
    fs::remove_all(dir);
}

TEST(Screenshot, WritePngRefusesAnEmptyFrameAndReportsAnUnwritablePlace) {
    std::string err;
    EXPECT_FALSE(app::WritePng(fs::temp_directory_path() / "x.png", engine::PixelBuffer{}, &err));
    EXPECT_FALSE(err.empty());
    engine::PixelBuffer img{1, 1, {1, 2, 3, 255}};
    EXPECT_FALSE(app::WritePng("/proc/definitely/not/here.png", img, &err));
    EXPECT_NE(err.find("here"), std::string::npos);
}

TEST(Screenshot, RowsAreFlippedTopFirst) {
    engine::PixelBuffer img{1, 3, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}};
    FrameCapture::FlipRows(img);
    EXPECT_EQ(img.rgba[0], 3);
    EXPECT_EQ(img.rgba[4], 2);
    EXPECT_EQ(img.rgba[8], 1);
}

}  // namespace
