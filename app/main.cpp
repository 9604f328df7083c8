// tankyard: the game, its headless host and the developer tools.
#include "app/AppVersion.h"
#include "app/ContentCheck.h"
#include "app/GameApp.h"
#include "app/HeadlessHost.h"
#include "app/HostOptions.h"
#include "app/ToolPrefs.h"
#include "app/ToolTable.h"
#include "app/WindowHost.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

bool ParseWindowSize(const std::string& text, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0;
    if (std::sscanf(text.c_str(), "%d%c%d", &a, &x, &b) != 3 || (x != 'x' && x != 'X') || a < 64 || b < 64 || a > 16384 || b > 16384)
        return false;
    w = a;
    h = b;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    app::HostOptions o;
    CLI::App cli{"Tankyard: drive a small tank, auto-fire at everything in range, grow your yard."};
    cli.set_version_flag("--version", std::string("tankyard ") + app::Version());

    uint64_t frames = 0;
    double seconds = 0;
    uint32_t seed = 0;
    std::string window, dataDir, assetsDir, screenshot;
    bool checkContent = false;
    cli.add_flag("--headless", o.headless, "Run the game loop without a window, with a fixed frame time, as fast as the CPU allows");
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after S seconds of game time")->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", dataDir, "Folder for saves, settings and logs (default $XDG_DATA_HOME/tankyard)");
    cli.add_option("--assets", assetsDir, "Content root holding StreamingAssets/ and Resources/ (default: the shipped assets)");
    cli.add_option("--window", window, "Window size WxH (default 540x960)");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    cli.add_flag("--mute", o.mute, "No sound");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random numbers (same seed, same game)");
    cli.add_option("--screenshot", screenshot, "Write the frame as PNG after the first frames (quit with --frames)");
    cli.add_flag("--check-content", checkContent, "Load every template and table and report every problem");
    cli.add_option("--scene", o.scene, "Show a scene template from Resources/Scenes/ (e.g. ui_gallery)");
    cli.add_flag("--autopilot", o.autopilot, "Let the autopilot drive the tank (prints a summary at exit)");
    cli.add_option("--open", o.open, "After the boot, open the named screen over the play screen (e.g. UILobby, UIPopup_Noti)");

    auto* tool = cli.add_subcommand("tool", "Developer tools");
    auto* toolTable = tool->add_subcommand("table", "Print the parsed rows of Table/NAME as JSON lines");
    std::string tableName;
    toolTable->add_option("NAME", tableName, "Table name, e.g. Table_Quest")->required();
    auto* toolPrefs = tool->add_subcommand("prefs", "The preference store");
    auto* toolPrefsDump = toolPrefs->add_subcommand("dump", "Print every stored key with its decoded record");
    toolPrefsDump->add_option("--data-dir", dataDir, "Data folder to read");
    tool->require_subcommand(1);
    toolPrefs->require_subcommand(1);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (*framesOpt) o.frames = frames;
    if (*secondsOpt) o.seconds = seconds;
    if (*seedOpt) o.seed = seed;
    o.dataDir = dataDir;
    o.assetsDir = assetsDir;
    o.screenshot = screenshot;
    if (!window.empty() && !ParseWindowSize(window, o.windowWidth, o.windowHeight)) {
        std::fprintf(stderr, "error: --window expects WxH, for example 540x960\n");
        return 2;
    }
    if (!o.assetsDir.empty()) engine::Resources::SetRoot(o.assetsDir);

    if (*toolTable) return app::RunToolTable(tableName);
    if (*toolPrefsDump) return app::RunToolPrefsDump(dataDir);
    if (checkContent) return app::RunContentCheck();

    app::GameApp game(o);
    if (!game.Boot()) return 1;
    if (o.headless) return app::RunHeadless(game);

    app::WindowOptions w = app::WindowOptionsFrom(o);
    app::WindowCallbacks cb;
    cb.frame = [&](float dt, const std::function<void()>& render) { game.Frame(dt, render); };
    cb.shouldStop = [&] { return game.failed(); };
    cb.onQuit = [&] { game.Quit(); };
    cb.stopMessage = [&] { return game.fatalError(); };
    int rc = app::RunWindowHost(w, game.scene(), cb);
    return rc != 0 ? rc : game.exitCode();
}
