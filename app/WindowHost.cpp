#include "app/WindowHost.h"

#include "app/DriverCode.h"
#include "app/FocusPause.h"
#include "app/FrameCap.h"
#include "app/FrameReport.h"
#include "app/Screenshot.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/RenderScale.h"
#include "engine/render/Screen.h"
#include "engine/scene/Application.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace app {
namespace {

constexpr const char* kNoDisplay =
    "no display available: DISPLAY and WAYLAND_DISPLAY name no screen (start the game in a desktop session, "
    "or use --headless)";

// An X or Wayland server the video system could talk to: named by the environment, or
// the Wayland compositor's default socket.
bool DisplayReachable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "wayland-0", ec);
}

// Owns everything the window needs and tears it down in reverse order on any exit path.
class WindowSession {
public:
    ~WindowSession() {
        renderer.Shutdown();
        imgui.Shutdown();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (sdlUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        engine::Platform::SetWindowUp(false);
        engine::Screen::Reset();
    }

    // One error line and false when something cannot start.
    bool Open(const WindowOptions& o, StartupTimes& times) {
        std::string err;
        const Uint64 t0 = SDL_GetPerformanceCounter();
        if (!engine::ImGuiLayer::SharedFontFile(o.fontPath, &err)) return Fail("cannot start: " + err);
        engine::ImGuiLayerOptions io;
        io.fontPath = o.fontPath;
        imgui.PrepareFonts(io);  // on a worker while the window opens
        // Without any display SDL would settle for an invisible off-screen window and the
        // run would "succeed" with nothing shown; say so instead. A driver named on purpose
        // (SDL_VIDEODRIVER) is the caller's choice and is left alone.
        const bool driverChosen = std::getenv("SDL_VIDEODRIVER") && *std::getenv("SDL_VIDEODRIVER");
        if (!driverChosen && !DisplayReachable()) return Fail(kNoDisplay);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return Fail(std::string("cannot start the video system: ") + SDL_GetError());
        sdlUp = true;
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!driverChosen && (driver == "offscreen" || driver == "dummy")) return Fail(kNoDisplay);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // The window's own framebuffer is never multisampled: the 3D picture is, when the
        // renderer's setting asks for it, and the interface smooths its own edges.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(64, o.width),
                                  std::max(64, o.height), flags);
        if (window) context = SDL_GL_CreateContext(window);
        if (!context) err = SDL_GetError();
        if (!window || !context) return Fail("cannot open the game window with an OpenGL 3.3 core context: " + err);
        SDL_GL_MakeCurrent(window, context);
        if (epoxy_gl_version() < 33) return Fail("the OpenGL context is older than 3.3");
        if (o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
        if (!o.vsync) SDL_GL_SetSwapInterval(0);
        UpdateSize();
        const Uint64 t1 = SDL_GetPerformanceCounter();
        io.dpiScale = dpi;
        if (!imgui.Init(window, context, io, &err)) return Fail("cannot start the interface: " + err);
        const Uint64 t2 = SDL_GetPerformanceCounter();
        // Multisampling of the 3D picture: "msaa" samples, by default 4 on a GPU and none
        // on a driver that rasterises on the CPU, where it costs about a quarter of a frame.
        if (!renderer.Init(&err)) return Fail("cannot start the renderer: " + err);
        renderer.SetSamples(engine::Settings::GetInt("msaa", renderer.softwareGl() ? 0 : 4));
        const Uint64 t3 = SDL_GetPerformanceCounter();
        times.windowMs = Ms(t0, t1);
        times.interfaceMs = Ms(t1, t2);
        times.rendererMs = Ms(t2, t3);
        engine::Platform::SetWindowUp(true);
        return true;
    }

    static float Ms(Uint64 a, Uint64 b) {
        return static_cast<float>(static_cast<double>(b - a) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency()));
    }

    void UpdateSize() {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &drawW, &drawH);
        dpi = ww > 0 ? static_cast<float>(drawW) / static_cast<float>(ww) : 1.f;
        engine::Screen::Set(drawW, drawH, dpi);
        engine::Input::SetScreenSize(engine::Screen::width(), engine::Screen::height());
    }

    // Window points -> drawable pixels, so every module sees one coordinate space.
    SDL_Event ToPixels(SDL_Event e) const {
        auto px = [this](Sint32 v) { return static_cast<Sint32>(static_cast<float>(v) * dpi); };
        switch (e.type) {
            case SDL_MOUSEMOTION:
                e.motion.x = px(e.motion.x);
                e.motion.y = px(e.motion.y);
                e.motion.xrel = px(e.motion.xrel);
                e.motion.yrel = px(e.motion.yrel);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                e.button.x = px(e.button.x);
                e.button.y = px(e.button.y);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    e.window.data1 = drawW;
                    e.window.data2 = drawH;
                }
                break;
            default: break;
        }
        return e;
    }

    static bool Fail(const std::string& line) {
        engine::Log::Error("{}", line);
        return false;
    }

    bool sdlUp = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int drawW = 0, drawH = 0;
    float dpi = 1;
    engine::ImGuiLayer imgui;
    engine::GlRenderer renderer;
};

struct Notice {
    std::string text;
    double until = 0;
};

// Long enough to read a two-line message about the save file.
constexpr double kGameNoticeSeconds = 8;

void DrawNotice(const Notice& n, double now) {
    if (n.text.empty() || now > n.until) return;
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    ImFont* font = ImGui::GetFont();
    const float fontPx = ImGui::GetFontSize();
    ImVec2 d = ImGui::GetIO().DisplaySize;
    const float pad = fontPx * 0.6f;
    // Paths are long and the window is narrow: wrap rather than run off the edge.
    const float wrap = std::max(d.x * 0.9f - 2 * pad, fontPx * 4);
    ImVec2 size = font->CalcTextSizeA(fontPx, FLT_MAX, wrap, n.text.c_str());
    ImVec2 pos((d.x - size.x) * 0.5f, d.y - size.y - pad * 5);
    dl->AddRectFilled(ImVec2(pos.x - pad, pos.y - pad), ImVec2(pos.x + size.x + pad, pos.y + size.y + pad), IM_COL32(0, 0, 0, 190), pad);
    dl->AddText(font, fontPx, pos, IM_COL32(255, 255, 255, 255), n.text.c_str(), nullptr, wrap);
}

// While the window is in the background: one word across the middle, so a player who comes
// back sees the game waited for them.
void DrawPausedNote() {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    ImFont* font = ImGui::GetFont();
    const float fontPx = ImGui::GetFontSize() * 1.2f;
    const char* text = "Paused";
    ImVec2 d = ImGui::GetIO().DisplaySize;
    ImVec2 size = font->CalcTextSizeA(fontPx, FLT_MAX, 0, text);
    const float pad = fontPx * 0.5f;
    ImVec2 pos((d.x - size.x) * 0.5f, (d.y - size.y) * 0.5f);
    dl->AddRectFilled(ImVec2(pos.x - pad, pos.y - pad), ImVec2(pos.x + size.x + pad, pos.y + size.y + pad), IM_COL32(0, 0, 0, 170), pad);
    dl->AddText(font, fontPx, pos, IM_COL32(255, 255, 255, 255), text);
}

// The reason the game cannot go on, in a panel across the middle of the screen.
void DrawStopMessage(const std::string& text) {
    if (text.empty()) return;
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    ImFont* font = ImGui::GetFont();
    const float fontPx = ImGui::GetFontSize();
    ImVec2 d = ImGui::GetIO().DisplaySize;
    const float pad = fontPx;
    const float wrap = std::max(d.x * 0.86f - 2 * pad, fontPx * 4);
    const char* title = "The game cannot start";
    ImVec2 titleSize = font->CalcTextSizeA(fontPx * 1.3f, FLT_MAX, 0, title);
    ImVec2 size = font->CalcTextSizeA(fontPx, FLT_MAX, wrap, text.c_str());
    const float w = std::max(size.x, titleSize.x);
    const float h = titleSize.y + pad * 0.6f + size.y;
    ImVec2 pos((d.x - w) * 0.5f, (d.y - h) * 0.5f);
    dl->AddRectFilled(ImVec2(pos.x - pad, pos.y - pad), ImVec2(pos.x + w + pad, pos.y + h + pad), IM_COL32(40, 18, 18, 235), pad * 0.5f);
    dl->AddRect(ImVec2(pos.x - pad, pos.y - pad), ImVec2(pos.x + w + pad, pos.y + h + pad), IM_COL32(230, 90, 70, 255), pad * 0.5f, 0, 2);
    dl->AddText(font, fontPx * 1.3f, pos, IM_COL32(255, 140, 110, 255), title);
    dl->AddText(font, fontPx, ImVec2(pos.x, pos.y + titleSize.y + pad * 0.6f), IM_COL32(255, 255, 255, 255), text.c_str(), nullptr, wrap);
}

}  // namespace

WindowOptions WindowOptionsFrom(const HostOptions& h) {
    WindowOptions w;
    w.width = h.windowWidth;
    w.height = h.windowHeight;
    w.fullscreen = h.fullscreen;
    w.frames = h.frames;
    w.seconds = h.seconds;
    w.screenshot = h.screenshot;
    // With a frame count the picture is of the last frame, so a longer run shows more play.
    if (h.frames) w.screenshotFrame = *h.frames;
    if (!h.dataDir.empty()) w.screenshotDir = h.dataDir;
    // The developer overlay from the first frame (TANKYARD_DEV_OVERLAY=1), for timing runs.
    w.overlay = engine::Settings::GetBool("dev_overlay", false);
    // The setting "font" (TANKYARD_FONT) wins; TANK_FONT is what the UI painter reads, so
    // honouring it keeps the overlay and the game's widgets on one face.
    const char* uiFont = std::getenv("TANK_FONT");
    w.fontPath = engine::Settings::GetString("font", uiFont && *uiFont ? uiFont : TANK_FONT_PATH);
    return w;
}

int RunWindowHost(const WindowOptions& o, engine::Scene& scene, const WindowCallbacks& cb) {
    const Uint64 hostStart = SDL_GetPerformanceCounter();
    WindowSession win;
    StartupTimes startup;
    if (!win.Open(o, startup)) return 3;
    // The 3D picture's scale: "render_scale" is a number in (0, 1], or "auto" to hold
    // 60 frames a second by drawing the world smaller when the machine cannot keep up.
    engine::RenderScale renderScale = engine::RenderScale::FromSetting(engine::Settings::GetString("render_scale", "auto"), 60);
    win.renderer.SetRenderScale(renderScale.scale());
    // Whenever the display does not pace the swaps (vsync off, or a swap interval that
    // reads 0, as on a virtual X server) the host holds the rate itself.
    const bool swapPaced = o.vsync && SDL_GL_GetSwapInterval() != 0;
    FrameCap cap;
    FrameReport report;
    engine::FrameSplit split;
    const std::string reportFile = engine::Settings::GetString("frame_report", "");
    engine::DevOverlay overlay;
    overlay.SetVisible(o.overlay);
    Notice notice;
    FocusPause focus;
    bool paused = false, minimised = false, quit = false;
    bool shotWanted = !o.screenshot.empty(), shotDone = false, shotFailed = false;
    uint64_t frame = 0;
    double elapsed = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());

    auto applyFocus = [&] {
        minimised = focus.minimised();
        if (focus.paused() == paused) return;
        paused = focus.paused();
        engine::Audio::SetSuspended(paused);
        scene.SendApplicationPause(paused);
        // The time away is no frame time: the first frame back steps as if none passed.
        if (!paused) last = SDL_GetPerformanceCounter();
    };
    auto saveF12 = [&] {
        std::filesystem::path dir = o.screenshotDir.empty() ? engine::Platform::DataDir() : o.screenshotDir;
        std::filesystem::path file = TimestampedScreenshotPath(dir, std::time(nullptr));
        std::string err;
        if (SaveScreenshot(file, win.drawW, win.drawH, &err)) {
            engine::Log::Info("screenshot saved: {}", file.string());
            notice = {"Screenshot saved to " + file.string(), elapsed + 4};
        } else {
            engine::Log::Error("screenshot failed: {}", err);
            notice = {"Screenshot failed: " + err, elapsed + 4};
        }
    };

    int sleepTimeout = 0;  // SDL's default: the screen saver is held off while the window is up
    while (!quit) {
        // The game asks for the screen never to sleep during play; follow its wish both ways.
        if (int want = engine::Application::sleepTimeout(); want != sleepTimeout) {
            sleepTimeout = want;
            if (want == engine::Application::kNeverSleep) SDL_DisableScreenSaver();
            else SDL_EnableScreenSaver();
        }
        bool f12 = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) win.UpdateSize();
                focus.OnWindowEvent(e.window.event);
                applyFocus();
            }
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                if (e.key.keysym.scancode == SDL_SCANCODE_F1) overlay.Toggle();
                if (e.key.keysym.scancode == SDL_SCANCODE_F12) f12 = true;
            }
            bool taken = win.imgui.ProcessEvent(e) && overlay.visible();
            if (taken) continue;  // a click on the overlay is not a tap on the world
            SDL_Event px = win.ToPixels(e);
            if (cb.onEvent) cb.onEvent(px);
            else engine::Input::HandleSdlEvent(px);
        }
        if (quit) break;

        Uint64 now = SDL_GetPerformanceCounter();
        float measured = static_cast<float>(static_cast<double>(now - last) / freq);
        last = now;
        if (frame > 0 && !paused && !minimised) report.Add(split, measured, win.renderer.renderScale());
        // Held in the background: the game does not tick at all (its timers, routines and
        // enemies stand still); the last picture stays up with a note saying why.
        const float dt = paused ? 0.f : o.fixedFrameTime ? *o.fixedFrameTime : measured;
        overlay.AddFrameTime(measured);
        win.UpdateSize();

        const bool lastFrame = o.frames && frame + 1 >= *o.frames;
        const bool shootNow = shotWanted && !shotDone && (frame + 1 >= o.screenshotFrame || lastFrame);
        auto seconds = [&](Uint64 a, Uint64 b) { return static_cast<double>(b - a) / freq; };
        double renderSeconds = 0;
        auto render = [&] {
            if (minimised) return;
            const Uint64 r0 = SDL_GetPerformanceCounter();
            win.renderer.Render(scene, win.drawW, win.drawH);
            const Uint64 r1 = SDL_GetPerformanceCounter();
            split.sceneMs = static_cast<float>(seconds(r0, r1) * 1000);
            win.imgui.BeginFrame(win.drawW, win.drawH, win.dpi);
            win.imgui.DrawUi();
            overlay.Draw(scene, win.renderer.stats());
            DrawNotice(notice, elapsed);
            if (paused) DrawPausedNote();
            if (cb.stopMessage) DrawStopMessage(cb.stopMessage());
            win.imgui.EndFrame();
            win.renderer.RenderOverUi(scene, win.drawW, win.drawH);
            const Uint64 r2 = SDL_GetPerformanceCounter();
            split.uiMs = static_cast<float>(seconds(r1, r2) * 1000);
            renderSeconds = seconds(r0, r2);
        };
        split = {};
        const Uint64 tick0 = SDL_GetPerformanceCounter();
        if (cb.beforeTick) cb.beforeTick(dt);
        if (paused) render();
        else if (cb.frame) cb.frame(dt, render);
        else scene.Tick(dt, render);
        split.tickMs = static_cast<float>((seconds(tick0, SDL_GetPerformanceCounter()) - renderSeconds) * 1000);
        ++frame;
        if (win.renderer.softwareGl() && ShouldReleaseDriverCode(static_cast<long>(frame))) ReleaseDriverCodePages();
        elapsed += dt;
        if (cb.takeNotice) {
            if (std::string text = cb.takeNotice(); !text.empty()) notice = {std::move(text), elapsed + kGameNoticeSeconds};
        }

        if (!minimised) {
            if (shootNow) {
                shotDone = true;
                std::string err;
                if (SaveScreenshot(o.screenshot, win.drawW, win.drawH, &err)) {
                    engine::Log::Info("screenshot written: {}", o.screenshot.string());
                } else {
                    shotFailed = true;
                    engine::Log::Error("screenshot failed: {}", err);
                }
            }
            if (f12) saveF12();
            const Uint64 s0 = SDL_GetPerformanceCounter();
            SDL_GL_SwapWindow(win.window);
            const Uint64 s1 = SDL_GetPerformanceCounter();
            split.swapMs = static_cast<float>(seconds(s0, s1) * 1000);
            if (startup.firstFrameMs == 0) {
                startup.firstFrameMs = static_cast<float>(seconds(hostStart, s1) * 1000);
                engine::Log::Info("first frame shown {:.0f} ms after the window host started (window {:.0f}, interface {:.0f}, "
                                  "renderer {:.0f})",
                                  startup.firstFrameMs, startup.windowMs, startup.interfaceMs, startup.rendererMs);
            }
            overlay.AddFrameSplit(split);
            // The frame's own work, not the cap's wait, decides the 3D scale.
            if (!paused && renderScale.AddFrame(static_cast<float>(seconds(now, s1))))
                win.renderer.SetRenderScale(renderScale.scale());
        } else {
            SDL_Delay(16);  // nothing is shown: do not spin
        }
        if (paused) SDL_WaitEventTimeout(nullptr, 100);  // nothing moves: wake for the next event
        if (!swapPaced && !minimised && !paused) {
            // The game's own target when it sets one, else 60.
            const int want = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
            if (want != cap.rate()) cap.SetRate(want);
            const double wait = cap.WaitFor(static_cast<double>(SDL_GetPerformanceCounter()) / freq);
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }

        if (o.frames && frame >= *o.frames) break;
        if (o.seconds && elapsed >= *o.seconds - 1e-9) break;
        if (cb.shouldStop && cb.shouldStop()) break;
    }
    if (!reportFile.empty()) {
        std::string json = report.Json(startup, win.drawW, win.drawH, renderScale.automatic(), win.renderer.renderScale());
        if (!report.Write(reportFile, json)) engine::Log::Error("frame report not written: {}", reportFile);
    }
    if (cb.onQuit) cb.onQuit();
    else if (!scene.isQuitting()) scene.SendApplicationQuit();
    if (shotWanted && !shotDone) {
        engine::Log::Error("screenshot not written: the window closed before the first frame was drawn");
        shotFailed = true;
    }
    return shotFailed ? 1 : 0;
}

}  // namespace app
