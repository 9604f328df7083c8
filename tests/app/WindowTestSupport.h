#pragma once
// Running the window host inside a test: an Xvfb display of the test's own, a child
// process per run (a GL driver that misbehaves fails one test instead of taking the whole
// suite down), and the pictures it writes read back as RGB.
#include "app/WindowHost.h"
#include "engine/scene/MathTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace tanktest {

// An X server of our own (Xvfb picks a free display number and tells us through a pipe).
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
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

// Empty when the file is missing or does not decode.
Picture ReadPng(const std::filesystem::path& file);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `body` (which returns the exit status) in a child process on the display;
    // 128 + n when it died of signal n, 200 when it hung.
    int RunInChild(const std::function<int()>& body);
    void RequireDisplay();
    // A small window (quick on the software renderer) that writes frame 5 of 8 to `shot`.
    static app::WindowOptions Options(const std::filesystem::path& shot);

    VirtualDisplay display_;
    std::filesystem::path dir_;
};

// A camera 20 m straight above a 100 x 100 m ground of `ground` colour, a white sun
// shining straight down without shadows, no ambient light. Screen up is the world's +Z.
engine::GameObject* TopDownWorld(engine::Scene& scene, const engine::Color& ground);

}  // namespace tanktest
