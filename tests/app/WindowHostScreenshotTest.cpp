// Runs the window host on a virtual X display and looks at the pictures it writes.
// Each run happens in a child process with its own display server, so a GL driver that
// misbehaves fails one test instead of taking the whole suite down.
#include "app/Screenshot.h"
#include "app/WindowHost.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace engine;

namespace {

// An X server of our own (Xvfb picks a free display number and tells us through a pipe).
class VirtualDisplay {
public:
    VirtualDisplay() {
        const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
        const char* bin = nullptr;
        for (const char* c : candidates)
            if (access(c, X_OK) == 0) bin = c;
        if (!bin) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execl(bin, bin, "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string num;
        char ch;
        while (read(fds[0], &ch, 1) == 1 && ch != '\n') num += ch;
        close(fds[0]);
        if (!num.empty()) display_ = ":" + num;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
    float Brightness(int x, int y) const { return (At(x, y)[0] + At(x, y)[1] + At(x, y)[2]) / (3 * 255.f); }
};

Picture ReadPng(const fs::path& file) {
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &n, 3);
    if (data) {
        p.rgb.assign(data, data + static_cast<size_t>(p.w) * p.h * 3);
        stbi_image_free(data);
    }
    return p;
}

class WindowHostScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tank_window_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs `body` (which returns the exit status) in a child process on the display.
    int RunInChild(const std::function<int()>& body) {
        if (display_.display().empty()) return -1;
        pid_t pid = fork();
        if (pid == 0) {
            setenv("DISPLAY", display_.display().c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            int rc = body();
            // Leave without the exit handlers: the GL driver's leftovers are not ours.
            _exit(rc);
        }
        int status = 0;
        // Guard against a hung driver: give up after two minutes and count it a failure.
        for (int i = 0; i < 1200; ++i) {
            if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            usleep(100 * 1000);
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return 200;
    }

    void RequireDisplay() {
        if (display_.display().empty()) GTEST_SKIP() << "no virtual X display could be started (Xvfb missing?)";
    }

    static app::WindowOptions Options(const fs::path& shot) {
        app::WindowOptions o;
        o.width = 270;  // half the portrait size keeps the software renderer quick
        o.height = 480;
        o.vsync = false;
        o.frames = 8;
        o.screenshotFrame = 5;
        o.fixedFrameTime = 1.f / 60.f;
        o.screenshot = shot;
        return o;
    }

    VirtualDisplay display_;
    fs::path dir_;
};

TEST_F(WindowHostScreenshot, SampleSceneIsDrawnLitAndShadowed) {
    RequireDisplay();
    fs::path shot = dir_ / "sample.png";
    int rc = RunInChild([&] {
        RegisterRenderTypes(TypeRegistry::Instance());
        if (const char* a = std::getenv("TANK_ASSETS")) Resources::SetRoot(a);
        Scene scene;
        auto tpl = Template::Load("Scenes/sample");
        if (!tpl || !Instantiate(tpl)) return 90;
        return app::RunWindowHost(Options(shot), scene);
    });
    ASSERT_EQ(rc, 0) << "the window host failed (see its log above)";
    Picture p = ReadPng(shot);
    ASSERT_EQ(p.w, 270);
    ASSERT_EQ(p.h, 480);
    engine::PixelBuffer buf{p.w, p.h, {}};
    for (size_t i = 0; i < p.rgb.size(); i += 3) buf.rgba.insert(buf.rgba.end(), {p.rgb[i], p.rgb[i + 1], p.rgb[i + 2], 255});
    EXPECT_GE(FrameCapture::DistinctColors(buf, 64), 32) << "a lit, shadowed world has many tones, a blank frame one";
    // The tank (team blue) sits in the lower middle of the portrait frame.
    int blue = 0;
    for (int y = p.h / 2; y < p.h * 5 / 6; ++y)
        for (int x = p.w / 4; x < p.w * 3 / 4; ++x) {
            const unsigned char* c = p.At(x, y);
            if (c[2] > c[0] + 40 && c[2] > c[1]) ++blue;
        }
    EXPECT_GT(blue, 100) << "the blue tank should show in the lower middle third";
}

TEST_F(WindowHostScreenshot, FrontFacesAreLitAndTheBackgroundIsTheCameraColour) {
    RequireDisplay();
    fs::path shot = dir_ / "box.png";
    int rc = RunInChild([&] {
        Scene scene;
        auto* cam = scene.CreateGameObject("cam");
        cam->SetTag("MainCamera");
        auto* c = cam->AddComponent<Camera>();
        c->backgroundColor = {0, 0, 0, 1};
        auto* sun = scene.CreateGameObject("sun");
        auto* l = sun->AddComponent<Light>();  // shines along +Z, onto the faces that look at the camera
        l->color = {1, 1, 1, 1};
        l->ambientColor = {0.1f, 0.1f, 0.1f, 1};
        l->shadows = false;
        auto* box = scene.CreateGameObject("box");
        box->transform()->SetPosition({0, 0, 4});
        box->AddComponent<MeshRenderer>()->color = {1, 0, 0, 1};
        // A second box on a layer the camera leaves out must not show.
        auto* hidden = scene.CreateGameObject("hidden");
        hidden->SetLayer(3);
        hidden->transform()->SetPosition({0, 1.2f, 4});
        hidden->AddComponent<MeshRenderer>()->color = {0, 1, 0, 1};
        c->cullingMask = ~(1 << 3);
        return app::RunWindowHost(Options(shot), scene);
    });
    ASSERT_EQ(rc, 0);
    Picture p = ReadPng(shot);
    ASSERT_FALSE(p.rgb.empty());
    const unsigned char* centre = p.At(p.w / 2, p.h / 2);
    // The face toward the camera gets full light: bright red, not the dim ambient of a
    // back face showing through wrongly culled triangles.
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 40);
    const unsigned char* corner = p.At(2, 2);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 10) << "the corner shows the camera's black background";
    int green = 0;
    for (size_t i = 0; i < p.rgb.size(); i += 3)
        if (p.rgb[i + 1] > 120 && p.rgb[i] < 80) ++green;
    EXPECT_EQ(green, 0) << "the culled layer was drawn";
}

// A camera straight above a wide white ground, lit from above, with no shadows.
GameObject* TopDownWorld(Scene& scene, const Color& ground) {
    auto* cam = scene.CreateGameObject("cam");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 20, 0});
    cam->transform()->SetRotation(math::Euler(90, 0, 0));
    Camera* c = cam->AddComponent<Camera>();
    c->backgroundColor = {0, 0, 0, 1};
    c->fieldOfView = 60;
    auto* sun = scene.CreateGameObject("sun");
    sun->transform()->SetRotation(math::Euler(90, 0, 0));
    Light* l = sun->AddComponent<Light>();
    l->color = {1, 1, 1, 1};
    l->ambientColor = {0, 0, 0, 1};
    l->shadows = false;
    auto* g = scene.CreateGameObject("ground");
    g->transform()->SetLocalScale({10, 1, 10});
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = "plane";
    r->color = ground;
    return g;
}

TEST_F(WindowHostScreenshot, GroundBeyondTheFogDistanceTakesTheFogColour) {
    RequireDisplay();
    fs::path shot = dir_ / "fog.png";
    int rc = RunInChild([&] {
        Scene scene;
        TopDownWorld(scene, {1, 1, 1, 1});
        // Clear out to 3 m around the centre, a 1 m band, then blue fog.
        RenderSettings::SetFog(3, 1, {1, 0, 0, 1}, {0, 0, 1, 1});
        RenderSettings::SetFogCenter({0, 0, 0});
        // A glowing effect deep inside the fog is hidden with the ground under it.
        scene.GetSystem<RenderWorld>().AddBillboardProvider([](std::vector<BillboardBatch>& out) {
            out.push_back({{{{0, 1, -9}, 3, {0, 1, 0, 1}}}, true, 0});
        });
        return app::RunWindowHost(Options(shot), scene);
    });
    ASSERT_EQ(rc, 0);
    Picture p = ReadPng(shot);
    ASSERT_FALSE(p.rgb.empty());
    const unsigned char* centre = p.At(p.w / 2, p.h / 2);
    EXPECT_GT(centre[0] + centre[1] + centre[2], 600) << "the clear area shows the white ground";
    const unsigned char* far = p.At(p.w / 2, 4);  // about 11 m from the centre
    EXPECT_LT(far[0], 30);
    EXPECT_LT(far[1], 30);
    EXPECT_GT(far[2], 200) << "beyond the band the ground is the fog colour";
    int green = 0;
    for (size_t i = 0; i < p.rgb.size(); i += 3) green += p.rgb[i + 1] > 100 && p.rgb[i] < 100 ? 1 : 0;
    EXPECT_EQ(green, 0) << "the effect in the fog shows through";
}

TEST_F(WindowHostScreenshot, BillboardsAreDrawnFacingTheCamera) {
    RequireDisplay();
    fs::path shot = dir_ / "billboards.png";
    int rc = RunInChild([&] {
        Scene scene;
        TopDownWorld(scene, {0.2f, 0.2f, 0.2f, 1});
        // Quads lying in the view plane of a camera that looks straight down: seen flat on
        // they are round spots; seen edge on (not turned to the camera) nothing would show.
        scene.GetSystem<RenderWorld>().AddBillboardProvider([](std::vector<BillboardBatch>& out) {
            out.push_back({{{{0, 5, 0}, 3, {0, 1, 0, 1}}}, false, 0});
            out.push_back({{{{4, 5, 0}, 3, {1, 0, 0, 1}}}, true, 0});
        });
        return app::RunWindowHost(Options(shot), scene);
    });
    ASSERT_EQ(rc, 0);
    Picture p = ReadPng(shot);
    ASSERT_FALSE(p.rgb.empty());
    const unsigned char* centre = p.At(p.w / 2, p.h / 2);
    EXPECT_GT(centre[1], 200) << "the alpha-blended spot covers the centre";
    EXPECT_LT(centre[0], 80);
    int red = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = p.w / 2 + 10; x < p.w; ++x) red += p.At(x, y)[0] > 200 && p.At(x, y)[1] < 120 ? 1 : 0;
    EXPECT_GT(red, 50) << "the additive spot to the right of the centre glows red";
}

TEST_F(WindowHostScreenshot, WorldToScreenPointLandsWhereTheBoxIsDrawn) {
    RequireDisplay();
    fs::path shot = dir_ / "marker.png";
    fs::path where = dir_ / "where.txt";
    int rc = RunInChild([&] {
        Scene scene;
        auto* cam = scene.CreateGameObject("cam");
        cam->transform()->SetPosition({1, 9, -7});
        cam->transform()->SetRotation(math::Euler(50, -10, 0));
        Camera* c = cam->AddComponent<Camera>();
        c->backgroundColor = {0, 0, 0, 1};
        c->fieldOfView = 45;
        auto* sun = scene.CreateGameObject("sun");
        sun->transform()->SetRotation(math::Euler(50, -10, 0));
        Light* l = sun->AddComponent<Light>();
        l->shadows = false;
        const Vec3 spots[] = {{-2, 0, 3}, {1.5f, 1, 6}};
        for (const Vec3& p : spots) {
            auto* box = scene.CreateGameObject("box");
            box->transform()->SetPosition(p);
            box->transform()->SetLocalScale(Vec3(0.6f));
            auto* r = box->AddComponent<MeshRenderer>();
            r->color = {1, 1, 0, 1};
            r->emissive = 1;  // the same yellow on every face
        }
        struct Writer : Component {
            fs::path file;
            Vec3 spots[2];
            void LateUpdate() override {
                // The window host has set the screen to the drawable by now.
                FILE* f = std::fopen(file.c_str(), "w");
                if (!f) return;
                for (const Vec3& p : spots) {
                    Vec3 s = Camera::main()->WorldToScreenPoint(p);
                    std::fprintf(f, "%f %f\n", s.x, s.y);
                }
                std::fclose(f);
            }
        };
        auto* w = scene.CreateGameObject("writer")->AddComponent<Writer>();
        w->file = where;
        w->spots[0] = spots[0];
        w->spots[1] = spots[1];
        return app::RunWindowHost(Options(shot), scene);
    });
    ASSERT_EQ(rc, 0);
    Picture p = ReadPng(shot);
    ASSERT_FALSE(p.rgb.empty());
    FILE* f = std::fopen(where.c_str(), "r");
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 2; ++i) {
        float x = 0, y = 0;
        ASSERT_EQ(std::fscanf(f, "%f %f", &x, &y), 2);
        // Screen points count up from the bottom row, pictures from the top.
        int px = static_cast<int>(x), py = p.h - 1 - static_cast<int>(y);
        ASSERT_TRUE(px >= 0 && px < p.w && py >= 0 && py < p.h) << x << " " << y;
        const unsigned char* c = p.At(px, py);
        EXPECT_GT(c[0], 200) << "box " << i << " is not under its screen point " << px << "," << py;
        EXPECT_GT(c[1], 200);
        EXPECT_LT(c[2], 60);
    }
    std::fclose(f);
}

TEST_F(WindowHostScreenshot, ABoxCastsItsShadowAwayFromTheSun) {
    RequireDisplay();
    for (bool shadows : {true, false}) {
        SCOPED_TRACE(shadows ? "shadows on" : "shadows off");
        fs::path shot = dir_ / (shadows ? "shadow.png" : "noshadow.png");
        int rc = RunInChild([&] {
            Scene scene;
            TopDownWorld(scene, {0.8f, 0.8f, 0.8f, 1});
            Light* sun = Camera::main(&scene) ? scene.FindObjectOfType<Light>() : nullptr;
            if (!sun) return 91;
            // Low from behind the screen's bottom edge: the shadow falls toward the top.
            sun->transform()->SetRotation(math::Euler(45, 0, 0));
            sun->ambientColor = {0.2f, 0.2f, 0.2f, 1};
            sun->shadows = shadows;
            sun->shadowStrength = 1;
            auto* box = scene.CreateGameObject("box");
            box->transform()->SetPosition({0, 1, -2});
            box->transform()->SetLocalScale(Vec3(2));
            box->AddComponent<MeshRenderer>()->color = {1, 0, 0, 1};
            return app::RunWindowHost(Options(shot), scene);
        });
        ASSERT_EQ(rc, 0);
        Picture p = ReadPng(shot);
        ASSERT_FALSE(p.rgb.empty());
        // Camera 20 m up with a 60 degree view over a 270 x 480 frame: 1 m is about 20.8
        // pixels, the world's +Z is up the picture.
        auto pixelOf = [&](float x, float z) {
            const float perMetre = (p.h / 2.f) / (20.f * std::tan(30.f * 3.14159265f / 180.f));
            return p.At(p.w / 2 + static_cast<int>(x * perMetre), p.h / 2 - static_cast<int>(z * perMetre));
        };
        const float inShadow = (pixelOf(0, 0.5f)[0] + pixelOf(0, 0.5f)[1]) / 2.f;  // 1.5 m behind the box
        const float inSun = (pixelOf(0, -5)[0] + pixelOf(0, -5)[1]) / 2.f;          // in front of it
        if (shadows) EXPECT_LT(inShadow, inSun * 0.5f) << "no shadow behind the box";
        else EXPECT_NEAR(inShadow, inSun, 4.f) << "a shadow was drawn with shadows off";
    }
}

TEST_F(WindowHostScreenshot, MissingFontIsOneErrorAndANonZeroExit) {
    RequireDisplay();
    fs::path log = dir_ / "log.txt";
    int rc = RunInChild([&] {
        LogCapture cap;
        Scene scene;
        app::WindowOptions o = Options(dir_ / "never.png");
        o.fontPath = (dir_ / "no-such-font.ttf").string();
        int r = app::RunWindowHost(o, scene);
        FILE* f = std::fopen(log.c_str(), "w");
        if (f) {
            std::fputs(cap.Text().c_str(), f);
            std::fclose(f);
        }
        return r;
    });
    EXPECT_NE(rc, 0);
    EXPECT_LT(rc, 128) << "a crash is not a clean exit";
    auto text = Resources::ReadText(log);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("no-such-font.ttf\" was not found"), std::string::npos) << *text;
    EXPECT_FALSE(fs::exists(dir_ / "never.png"));
}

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
    void OnApplicationPause(bool paused) override { AppendLine(file, paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { AppendLine(file, "quit"); }
};

TEST_F(WindowHostScreenshot, FocusPausesF12SavesWithANoticeAndClosingQuits) {
    RequireDisplay();
    fs::path events = dir_ / "events.txt";
    fs::path shots = dir_ / "shots";
    fs::path shot = dir_ / "after_f12.png";
    int rc = RunInChild([&] {
        LogCapture cap;
        Scene scene;
        scene.CreateGameObject("probe")->AddComponent<LifecycleProbe>()->file = events;
        app::WindowOptions o = Options(shot);
        o.frames = 40;  // the pushed close ends the run long before
        o.screenshotFrame = 9;
        o.screenshotDir = shots;
        uint64_t frame = 0;
        app::WindowCallbacks cb;
        // Events pushed here are polled at the start of the next frame, as a player's are.
        cb.beforeTick = [&](float) {
            SDL_Event e{};
            ++frame;
            if (frame == 2 || frame == 4) {
                e.type = SDL_WINDOWEVENT;
                e.window.event = frame == 2 ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
                SDL_PushEvent(&e);
            } else if (frame == 5) {
                e.type = SDL_KEYDOWN;
                e.key.keysym.scancode = SDL_SCANCODE_F12;
                e.key.keysym.sym = SDLK_F12;
                SDL_PushEvent(&e);
            } else if (frame == 10) {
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
    EXPECT_EQ(*text, "pause\nresume\nquit\nclosed-early\nlogged\n");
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
