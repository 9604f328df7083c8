// tankyard: the game, its headless host and the developer tools.
#include "app/AppVersion.h"
#include "app/CommandLineValues.h"
#include "app/ContentCheck.h"
#include "app/GameApp.h"
#include "app/HeadlessHost.h"
#include "app/HostOptions.h"
#include "app/ToolPrefs.h"
#include "app/ToolTable.h"
#include "app/WindowHost.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"

#include <CLI/CLI.hpp>

#include <cstdio>

// Turns the command line into one HostOptions, then runs exactly one mode: a developer tool, the
// content check, the headless loop or the window. Values pass through in stages: CLI11 fills
// strings and flags, the strict readers convert them, the content root and fog switch are set for
// the whole process, and only then does a mode start. The tools and the content check return
// before a GameApp exists, so they never boot the game. A value refused after parsing ends with
// status 2 and a failed boot with 1; otherwise the chosen mode supplies the status.
int main(int argc, char** argv) {
    app::HostOptions o;
    CLI::App cli{"Tankyard: drive a small tank, auto-fire at everything in range, grow your yard."};
    cli.set_version_flag("--version", std::string("tankyard ") + app::Version());

    // Numbers are taken as text and read strictly below, so every bad value gets one
    // sentence saying what the option takes.
    std::string frames, seconds, seed;
    std::string window, dataDir, assetsDir, screenshot;
    bool checkContent = false;
    cli.add_flag("--headless", o.headless, "Run the game loop without a window, with a fixed frame time, as fast as the CPU allows");
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames");
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after S seconds of game time");
    auto* dataDirOpt = cli.add_option("--data-dir", dataDir, "Folder for saves, settings and logs (default $XDG_DATA_HOME/tankyard)");
    auto* assetsOpt = cli.add_option("--assets", assetsDir, "Content root holding StreamingAssets/ and Resources/ (default: the shipped assets)");
    auto* windowOpt = cli.add_option("--window", window, "Window size WxH (default 540x960)");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    cli.add_flag("--mute", o.mute, "No sound");
    bool noFog = false;
    cli.add_flag("--no-fog", noFog, "Draw the world without the radar fog (for measuring its cost)");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random numbers (same seed, same game)");
    cli.add_option("--screenshot", screenshot, "Write the frame as PNG after the first frames (quit with --frames)");
    cli.add_flag("--check-content", checkContent, "Load every template and table and report every problem");
    cli.add_option("--scene", o.scene, "Show a scene template from Resources/Scenes/ (e.g. ui_gallery)");
    cli.add_flag("--autopilot", o.autopilot, "Let the autopilot drive the tank (prints a summary at exit)");
    cli.add_option("--language", o.language, "Show the texts in this language for this run (e.g. Korean, English); not saved");
    cli.add_option("--open", o.open, "After the boot, open the named screen over the play screen (e.g. UILobby, UIPopup_Noti)");

    auto* tool = cli.add_subcommand("tool", "Developer tools");
    auto* toolTable = tool->add_subcommand("table", "Print the parsed rows of Table/NAME as JSON lines");
    std::string tableName;
    toolTable->add_option("NAME", tableName, "Table name, e.g. Table_Quest")->required();
    auto* toolPrefs = tool->add_subcommand("prefs", "The preference store");
    auto* toolPrefsDump = toolPrefs->add_subcommand("dump", "Print every stored key with its decoded record");
    // Bound to the same string as the top-level option, so the folder can also follow the
    // subcommand, as in "tool prefs dump --data-dir X".
    auto* dumpDirOpt = toolPrefsDump->add_option("--data-dir", dataDir, "Data folder to read");
    auto* toolPrefsSet = toolPrefs->add_subcommand("set", "Store one record (GameData encrypted); refuses a value that is not that record");
    std::string prefsKey, prefsValue;
    toolPrefsSet->add_option("KEY", prefsKey, "Record key, e.g. GameData or DropItemData_1")->required();
    toolPrefsSet->add_option("VALUE", prefsValue, "The record as JSON text")->required();
    auto* setDirOpt = toolPrefsSet->add_option("--data-dir", dataDir, "Data folder to write");
    // With the same rule on prefs below, a bare "tool" or "tool prefs" fails in parsing instead of
    // falling through to the game.
    tool->require_subcommand(1);
    toolPrefs->require_subcommand(1);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests also arrive here as exceptions; exit prints their text and
        // gives 0, while real parse errors give a non-zero status.
        return cli.exit(e);
    }
    std::string error;
    // Captures by reference, so it prints whatever the reader that just failed left in error.
    auto refuse = [&] {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 2;
    };
    // Tests whether the option was given, not whether its text is empty, so an explicit empty
    // value still reaches the reader; without the option, the HostOptions default stays.
    if (*framesOpt) {
        auto v = app::ReadFrameCount("--frames", frames, &error);
        if (!v) return refuse();
        o.frames = *v;
    }
    if (*secondsOpt) {
        auto v = app::ReadSeconds("--seconds", seconds, &error);
        if (!v) return refuse();
        o.seconds = *v;
    }
    if (*seedOpt) {
        auto v = app::ReadSeed("--seed", seed, &error);
        if (!v) return refuse();
        o.seed = *v;
    }
    if (*windowOpt) {
        auto v = app::ReadWindowSize("--window", window, &error);
        if (!v) return refuse();
        o.windowWidth = v->width;
        o.windowHeight = v->height;
    }
    // Three options share dataDir, so any one of them triggers the check. With none given the
    // string stays empty and is passed on unchecked.
    if ((*dataDirOpt || *dumpDirOpt || *setDirOpt) && !app::CheckFolderName("--data-dir", dataDir, &error)) return refuse();
    if (*assetsOpt && !app::CheckFolderName("--assets", assetsDir, &error)) return refuse();
    o.dataDir = dataDir;
    o.assetsDir = assetsDir;
    o.screenshot = screenshot;
    // Must come before the dispatch below, so that the table tool, the content check and the game
    // all start with the chosen root.
    if (!o.assetsDir.empty()) engine::Resources::SetRoot(o.assetsDir);
    engine::RenderSettings::SetFogAllowed(!noFog);

    // The innermost subcommands are tested first, so "--check-content tool table X" prints the
    // table and skips the check.
    if (*toolTable) return app::RunToolTable(tableName);
    if (*toolPrefsDump) return app::RunToolPrefsDump(dataDir);
    if (*toolPrefsSet) return app::RunToolPrefsSet(prefsKey, prefsValue, dataDir);
    if (checkContent) return app::RunContentCheck();

    app::GameApp game(o);
    if (!game.Boot()) return 1;
    if (o.headless) return app::RunHeadless(game);

    app::WindowOptions w = app::WindowOptionsFrom(o);
    app::WindowCallbacks cb;
    // The callbacks hold game by reference, which works because it is declared earlier in main and
    // outlives the window loop. The host's render function is handed on to the game's frame, which
    // has to call it once for the picture to be drawn.
    cb.frame = [&](float dt, const std::function<void()>& render) { game.Frame(dt, render); };
    cb.shouldStop = [&] { return game.failed(); };
    cb.onQuit = [&] { game.Quit(); };
    cb.stopMessage = [&] { return game.fatalError(); };
    cb.takeNotice = [&] { return game.TakeNotice(); };
    int rc = app::RunWindowHost(w, game.scene(), cb);
    // A host failure takes precedence over the game's own result: rc 1 returns 1 whatever the game
    // says, while rc 0 with a game code of 3 returns 3.
    return rc != 0 ? rc : game.exitCode();
}
