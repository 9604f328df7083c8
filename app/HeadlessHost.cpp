/*
 * Drives the game in a plain loop with a constant time step and turns the outcome into an exit
 * status. The loop ends on a signal, a frame or time bound, or a failed game, and each of these
 * ways out passes through Quit.
 */
#include "app/HeadlessHost.h"

#include "engine/scene/Log.h"

#include <atomic>
#include <csignal>

namespace app {
namespace {
std::atomic<bool> gInterrupted{false};
void OnSignal(int) { gInterrupted = true; }
}  // namespace

int RunHeadless(GameApp& game) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const HostOptions& o = game.options();
    if (!o.screenshot.empty()) {
        // Without a window nothing is drawn: running on would end "successfully" with no file.
        engine::Log::Error("--screenshot needs the window: a headless run draws no picture ({} not written)", o.screenshot.string());
        return 2;
    }
    const float dt = o.headlessFrameTime;
    uint64_t frame = 0;
    double simulated = 0;
    while (!gInterrupted) {
        if (o.frames && frame >= *o.frames) break;
        // Repeated addition can leave the sum a hair under the limit; without the tolerance the
        // run would then take one frame too many.
        if (o.seconds && simulated >= *o.seconds - 1e-9) break;
        game.Frame(dt);
        ++frame;
        simulated += dt;
        if (game.failed()) break;
    }
    game.Quit();
    engine::Log::Info("headless run ended after {} frames ({:.2f} s simulated)", frame, simulated);
    return game.failed() ? game.exitCode() : 0;
}

}  // namespace app
