// What the radar fog costs to shade: the game in the window host at 540 x 960, played by
// the autopilot on stage 1, with the fog switched on and off in alternating blocks of
// frames in one run (so both see the same stretch of play and the same machine load).
// A frame is timed from the start of the game's frame to the end of the GPU's work on it
// (glFinish), so the frame cap's sleep is not counted.
//
//   LP_NUM_THREADS=2 taskset -c 2,3 xvfb-run -a -s "-screen 0 1080x1920x24" build/rel/bench_fog_shading [frames]
#include "app/GameApp.h"
#include "app/HostOptions.h"
#include "app/WindowHost.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"

#include <epoxy/gl.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct Figures {
    double meanMs = 0, medianMs = 0, p95Ms = 0;
    int frames = 0;
};

Figures Summarise(std::vector<double> ms) {
    Figures out;
    if (ms.empty()) return out;
    out.frames = static_cast<int>(ms.size());
    out.meanMs = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    out.medianMs = ms[ms.size() / 2];
    out.p95Ms = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(300, std::atoi(argv[1])) : 1200;
    const int warmup = 180;  // 3 s: boot, lobby and the play start
    const int block = 10;    // frames per fog setting before switching
    engine::Log::SetQuiet(true);
    if (const char* assets = std::getenv("TANK_ASSETS")) engine::Resources::SetRoot(assets);
    char dirTemplate[] = "/tmp/bench_fog_XXXXXX";
    const char* dir = mkdtemp(dirTemplate);
    if (!dir) return 1;
    app::HostOptions o;
    o.dataDir = dir;
    o.mute = true;
    o.seed = 1;
    o.autopilot = true;
    o.windowWidth = 540;
    o.windowHeight = 960;
    o.frames = static_cast<uint64_t>(frames);
    std::vector<double> withFog, withoutFog;
    {
        app::GameApp game(o);
        if (!game.Boot()) return 1;
        app::WindowOptions w = app::WindowOptionsFrom(o);
        w.vsync = false;
        w.fixedFrameTime = 1.f / 60;
        int frame = 0;
        app::WindowCallbacks cb;
        cb.frame = [&](float dt, const std::function<void()>& render) {
            // The first frame of a block runs with the new setting but is not timed.
            const int k = frame - warmup;
            const bool fog = k < 0 || (k / block) % 2 == 0;
            engine::RenderSettings::SetFogAllowed(fog);
            auto t0 = std::chrono::steady_clock::now();
            game.Frame(dt, [&] {
                render();
                glFinish();
            });
            auto t1 = std::chrono::steady_clock::now();
            if (k >= 0 && k % block != 0)
                (fog ? withFog : withoutFog).push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            ++frame;
        };
        cb.onQuit = [&] { game.Quit(); };
        if (app::RunWindowHost(w, game.scene(), cb) != 0) {
            std::fprintf(stderr, "the window host did not run (no display?)\n");
            return 1;
        }
    }
    std::filesystem::remove_all(dir);
    Figures on = Summarise(withFog), off = Summarise(withoutFog);
    std::printf("%-8s %8s %10s %10s %10s\n", "variant", "frames", "mean ms", "median ms", "p95 ms");
    std::printf("%-8s %8d %10.3f %10.3f %10.3f\n", "fog", on.frames, on.meanMs, on.medianMs, on.p95Ms);
    std::printf("%-8s %8d %10.3f %10.3f %10.3f\n", "no fog", off.frames, off.meanMs, off.medianMs, off.p95Ms);
    std::printf("fog cost: %+.3f ms a frame (mean), %+.3f ms (median)\n", on.meanMs - off.meanMs,
                on.medianMs - off.medianMs);
    return 0;
}
