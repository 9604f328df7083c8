#pragma once
// What the command line asked the program to do.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct HostOptions {
    bool headless = false;
    std::optional<uint64_t> frames;   // stop after this many frames
    std::optional<double> seconds;    // stop after this much simulated time
    std::filesystem::path dataDir;    // empty: the default data folder
    std::filesystem::path assetsDir;  // empty: the shipped assets
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    bool mute = false;
    std::optional<uint32_t> seed;
    std::filesystem::path screenshot;  // write the frame as PNG after the first frames
    std::string scene;                 // a scene template under Scenes/ to show instead of the game
    bool autopilot = false;
    std::string open;                  // a screen to open by name after the boot (review)
    std::string language;              // the texts' language for this run ("Korean"), not saved
    float headlessFrameTime = 1.f / 60.f;
};

}  // namespace app
