#pragma once
// The windowed host: an SDL window (portrait 540 x 960 by default, resizable, high-DPI
// aware) with a GL 3.3 core context, running the frame loop:
//   poll events -> (F1 overlay, F12 screenshot, pause on focus loss / minimise, quit on
//   close) and hand every event to the input hook -> frame(dt, render) where render draws
//   the 3D scene, then the UI hooks (ImGuiLayer::OnDrawUi), then the developer overlay
//   -> the --screenshot capture -> swap (vsync).
//
// While paused (focus lost, minimised, hidden) the frame hook is not called at all: the
// last picture is drawn with a note, the sound is held, and the first frame back steps as
// if no time had passed.
//
// Events reach the input hook with their mouse coordinates and window sizes converted to
// drawable pixels, the same pixels as engine::Screen and the cameras use.
//
// Usage from main:
//   app::WindowOptions w = app::WindowOptionsFrom(hostOptions);
//   app::WindowCallbacks cb;
//   cb.frame = [&](float dt, const std::function<void()>& render) { game.Frame(dt, render); };
//   cb.shouldStop = [&] { return game.failed(); };
//   cb.onQuit = [&] { game.Quit(); };
//   return app::RunWindowHost(w, game.scene(), cb);
#include "app/HostOptions.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

union SDL_Event;

namespace engine {
class Scene;
}

namespace app {

struct WindowOptions {
    int width = 540;             // window points
    int height = 960;
    bool fullscreen = false;     // the desktop's resolution
    bool vsync = true;
    std::string title = "Tankyard";
    std::string fontPath = TANK_FONT_PATH;
    std::optional<uint64_t> frames;  // stop after this many frames
    std::optional<double> seconds;   // stop after this much frame time
    std::optional<float> fixedFrameTime;  // step by this instead of the measured time
    std::filesystem::path screenshot;     // write one frame as PNG...
    uint64_t screenshotFrame = 30;        // ...this one (or the last, if the run is shorter)
    std::filesystem::path screenshotDir;  // F12 target; empty: the data folder
    bool overlay = false;                 // developer overlay shown at start
};

WindowOptions WindowOptionsFrom(const HostOptions& host);

struct WindowCallbacks {
    // Every SDL event (after the host's own keys); default: engine::Input::HandleSdlEvent.
    std::function<void(const SDL_Event&)> onEvent;
    // Called before each frame with its time step.
    std::function<void(float dt)> beforeTick;
    // Runs one frame; it must call `render` once at the render step. Default:
    // scene.Tick(dt, render).
    std::function<void(float dt, const std::function<void()>& render)> frame;
    // Polled after each frame; true ends the loop.
    std::function<bool()> shouldStop;
    // When the loop ends for any reason; default: scene.SendApplicationQuit().
    std::function<void()> onQuit;
    // A message that stops the game (a table that does not load): drawn over the loading
    // screen while it is not empty, so the player sees why nothing goes on.
    std::function<std::string()> stopMessage;
    // Polled after each frame: a message the player must read (the save file was mended,
    // progress cannot be saved), shown on the notice line for a while; empty: nothing new.
    std::function<std::string()> takeNotice;
};

// Exit status: 0 after a normal end; non-zero (with one error line in the log) when the
// window, the GL context, the font or the renderer cannot start, or when a requested
// --screenshot could not be written.
int RunWindowHost(const WindowOptions& options, engine::Scene& scene, const WindowCallbacks& callbacks = {});

}  // namespace app
