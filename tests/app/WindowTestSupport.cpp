/*
 * Gives window tests a private X server, a scratch folder and a child process to draw in. The
 * fixture's display starts Xvfb and learns its number through a pipe; the child then points SDL at
 * that number and runs the test body. Because the body works on a forked copy of memory, its
 * results come back only as an exit status and files, such as a PNG that is decoded here for pixel
 * checks.
 */
#include "WindowTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <stb/stb_image.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace engine;

namespace tanktest {

VirtualDisplay::VirtualDisplay() {
    const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
    const char* bin = nullptr;
    // There is no break, so the last executable match wins: /usr/local/bin is preferred over
    // /usr/bin.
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
    // The parent must drop its write end, or the read below would never see end of file if Xvfb
    // died without reporting a number.
    close(fds[1]);
    std::string num;
    char ch;
    while (read(fds[0], &ch, 1) == 1 && ch != '\n') num += ch;
    close(fds[0]);
    // A reported "99" becomes ":99"; an empty string means no server came up.
    if (!num.empty()) display_ = ":" + num;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

Picture ReadPng(const fs::path& file) {
    Picture p;
    int n = 0;
    // The final 3 forces RGB whatever the file holds, so a 270 x 480 picture gives 388,800 bytes.
    // A failed load leaves rgb empty.
    unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &n, 3);
    if (data) {
        p.rgb.assign(data, data + static_cast<size_t>(p.w) * p.h * 3);
        stbi_image_free(data);
    }
    return p;
}

void WindowTest::SetUp() {
    dir_ = fs::temp_directory_path() /
           ("tank_window_" + std::to_string(getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

void WindowTest::TearDown() { fs::remove_all(dir_); }

// Returns the body's own status, -1 without a display, 128 plus the signal number after a crash
// (SIGSEGV, 11, gives 139), or 200 on timeout.
int WindowTest::RunInChild(const std::function<int()>& body) {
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

void WindowTest::RequireDisplay() {
    if (display_.display().empty()) GTEST_SKIP() << "no virtual X display could be started (Xvfb missing?)";
}

app::WindowOptions WindowTest::Options(const fs::path& shot) {
    app::WindowOptions o;
    o.width = 270;
    o.height = 480;
    o.vsync = false;
    o.frames = 8;
    o.screenshotFrame = 5;
    o.fixedFrameTime = 1.f / 60.f;
    o.screenshot = shot;
    return o;
}

GameObject* TopDownWorld(Scene& scene, const Color& ground) {
    auto* cam = scene.CreateGameObject("cam");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 20, 0});
    cam->transform()->SetRotation(math::Euler(90, 0, 0));
    Camera* c = cam->AddComponent<Camera>();
    c->backgroundColor = {0, 0, 0, 1};
    // From 20 m up, 60 degrees shows about 11.5 m of ground above and below the centre.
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

}  // namespace tanktest
