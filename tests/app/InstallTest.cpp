// cmake --install into a fresh prefix: the program, its content, the menu entry and the
// icon where a desktop looks for them, and the installed game started by the entry's own
// command reads the content under its prefix, not the source tree it was built from.
#include "support/FileText.h"
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using tanktest::GameRun;
using tanktest::TempDir;

namespace {

std::string Read(const fs::path& f) { return support::ReadFileText(f); }

std::string ExecOf(const std::string& desktopEntry) {
    std::istringstream in(desktopEntry);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("Exec=")) return line.substr(5);
    return {};
}

TEST(Install, TheInstalledGameStartsFromItsMenuEntryOnItsOwnContent) {
    const char* build = std::getenv("TANK_BUILD_DIR");
    const char* cmake = std::getenv("TANK_CMAKE");
    if (!build || !cmake || tanktest::GameBinary().empty()) GTEST_SKIP() << "TANK_BUILD_DIR, TANK_CMAKE or TANKYARD_BIN not set";
    TempDir dir("install");
    const fs::path prefix = dir.path() / "prefix";
    const std::string command = std::string("'") + cmake + "' --install '" + build + "' --prefix '" + prefix.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    for (const char* file : {"games/tankyard", "share/games/tankyard/Resources/Scenes/game.json",
                             "share/games/tankyard/StreamingAssets/Table", "share/applications/tankyard.desktop",
                             "share/icons/hicolor/scalable/apps/tankyard.svg"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    const std::string entry = Read(prefix / "share/applications/tankyard.desktop");
    EXPECT_NE(entry.find("Icon=tankyard\n"), std::string::npos) << entry;
    const std::string exec = ExecOf(entry);
    ASSERT_EQ(fs::path(exec), prefix / "games/tankyard") << entry;

    // The entry's command, headless for the test, with no hint where the content lies.
    const std::string built = tanktest::GameBinary().string();
    setenv("TANKYARD_BIN", exec.c_str(), 1);
    GameRun run = tanktest::RunGame({"--headless", "--frames", "30"});
    setenv("TANKYARD_BIN", built.c_str(), 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(tanktest::LinesWith(run.output, "content: " + (prefix / "share/games/tankyard").string()).size(), 1u) << run.output;
}

}  // namespace
