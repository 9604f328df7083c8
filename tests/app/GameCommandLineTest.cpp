// The game as a command: headless runs, the content check on shipped and broken content,
// and start-up failures that must end in one clear error line and a non-zero exit.
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using tanktest::GameRun;
using tanktest::LinesWith;
using tanktest::RunGame;
using tanktest::TempDir;

namespace {

fs::path ShippedAssets() {
    const char* a = std::getenv("TANK_ASSETS");
    return a ? fs::path(a) : fs::path();
}

void RequireGame() {
    if (tanktest::GameBinary().empty() || !fs::exists(tanktest::GameBinary()))
        GTEST_SKIP() << "TANKYARD_BIN does not name the built game";
    if (ShippedAssets().empty()) GTEST_SKIP() << "TANK_ASSETS is not set";
}

// A private copy of the shipped content that a test may break.
fs::path CopyAssets(const TempDir& dir) {
    // The copy sits in the temp folder, so breaking a template leaves TANK_ASSETS as it was. The
    // filesystem calls throw if copying fails.
    fs::path to = dir.path() / "assets";
    fs::copy(ShippedAssets(), to, fs::copy_options::recursive);
    return to;
}

void WriteFile(const fs::path& file, const std::string& text) {
    // An output stream does not create folders, and the target may be in one that the copied
    // content lacks.
    fs::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the game starts.
    std::ofstream(file) << text;
}

// A crash (signal) shows as 128 + n; anything below is the program choosing to stop.
void ExpectCleanFailure(const GameRun& run) {
    // Both checks are EXPECT, so a caller still looks at the error lines after a wrong exit code.
    // Exit 1 passes, 0 fails the first check and 139 (128 + signal 11) the second.
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_LT(run.exitCode, 128) << "the game crashed instead of stopping:\n" << run.output;
}

// The exit code alone would not show how far the boot got, so the log must also hold the game
// start, both loading phases and the frame count.
TEST(GameHeadless, SixHundredFramesBootTheGameAndExitCleanly) {
    RequireGame();
    GameRun run = RunGame({"--headless", "--frames", "600"});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(LinesWith(run.output, "OnGameStart").empty()) << run.output;
    EXPECT_FALSE(LinesWith(run.output, "LoadingManager: phase 1").empty()) << run.output;
    EXPECT_FALSE(LinesWith(run.output, "LoadingManager: phase 2").empty()) << run.output;
    EXPECT_FALSE(LinesWith(run.output, "after 600 frames").empty()) << run.output;
    EXPECT_TRUE(LinesWith(run.output, "[E]").empty()) << "the shipped game logs errors:\n" << run.output;
}

TEST(GameHeadless, AScreenshotWithoutAWindowIsRefusedNotSilentlySkipped) {
    RequireGame();
    TempDir dir("headless_shot");
    GameRun run = RunGame({"--headless", "--frames", "10", "--screenshot", (dir.path() / "x.png").string()});
    ExpectCleanFailure(run);
    EXPECT_EQ(LinesWith(run.output, "[E]").size(), 1u) << run.output;
    EXPECT_FALSE(fs::exists(dir.path() / "x.png"));
}

TEST(GameContentCheck, ShippedContentHasNoProblems) {
    RequireGame();
    GameRun run = RunGame({"--check-content"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(LinesWith(run.output, "no problems").empty()) << run.output;
}

// One broken template and the two strings its report must hold on the same line. For UnknownMesh
// that is a line with Broken.json, Wheel and doughnut.
struct BrokenTemplate {
    const char* name;
    const char* json;
    const char* pathInFile;  // where inside the file the problem is, as the report names it
    const char* what;        // a word of the report's explanation
};

class GameContentCheckBroken : public ::testing::TestWithParam<BrokenTemplate> {};

TEST_P(GameContentCheckBroken, NamesTheFileAndThePathInsideIt) {
    RequireGame();
    const BrokenTemplate& c = GetParam();
    TempDir dir("content");
    fs::path assets = CopyAssets(dir);
    WriteFile(assets / "Resources/Prefab/Demo/Broken.json", c.json);
    GameRun run = RunGame({"--assets", assets.string(), "--check-content"});
    ExpectCleanFailure(run);
    auto lines = LinesWith(run.output, "Broken.json");
    ASSERT_FALSE(lines.empty()) << run.output;
    // Several lines may mention the file, and one that holds both strings is enough. Finding them
    // on separate lines does not count, as the cause would not be tied to its place.
    bool named = false;
    for (const std::string& l : lines) named |= l.find(c.pathInFile) != std::string::npos && l.find(c.what) != std::string::npos;
    EXPECT_TRUE(named) << "no line names \"" << c.pathInFile << "\" with \"" << c.what << "\":\n" << run.output;
}

// The last argument turns the name field into the test's name, so names must be unique and made of
// letters and digits. The unknown component sits on the root object, so its expected place is the
// file name.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameContentCheckBroken,
    ::testing::Values(
        BrokenTemplate{"UnknownField",
                       R"({"name": "Broken", "children": [{"name": "Body", "components": [
                           {"type": "MeshRenderer", "mesh": "box", "colour": "#ff0000"}]}]})",
                       "Body", "colour"},
        BrokenTemplate{"MissingNestedTemplate",
                       R"({"name": "Broken", "children": [{"name": "Turret", "template": "Prefab/Demo/NoSuchTurret"}]})",
                       "Turret", "NoSuchTurret"},
        BrokenTemplate{"UnknownMesh",
                       R"({"name": "Broken", "children": [{"name": "Wheel", "components": [
                           {"type": "MeshRenderer", "mesh": "doughnut"}]}]})",
                       "Wheel", "doughnut"},
        BrokenTemplate{"UnknownComponentType",
                       R"({"name": "Broken", "components": [{"type": "NoSuchComponent"}]})", "Broken.json", "NoSuchComponent"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameStartFailure, UnreadableBootSceneIsOneErrorLineAndANonZeroExit) {
    RequireGame();
    TempDir dir("unreadable");
    fs::path assets = CopyAssets(dir);
    WriteFile(assets / "Resources/Scenes/boot.json", "{ \"name\": \"Boot\", \"children\": [ ");
    // The same broken scene is tried without a window and with one, as both starts must end alike.
    for (const char* mode : {"--headless", "--frames"}) {
        std::vector<std::string> args = {"--assets", assets.string()};
        if (std::string(mode) == "--headless") args.insert(args.end(), {"--headless", "--frames", "30"});
        else args.insert(args.end(), {"--frames", "30"});
        GameRun run = RunGame(args);
        SCOPED_TRACE(mode);
        ExpectCleanFailure(run);
        auto errors = LinesWith(run.output, "[E]");
        ASSERT_EQ(errors.size(), 1u) << run.output;
        EXPECT_NE(errors[0].find("boot"), std::string::npos) << errors[0];
    }
}

TEST(GameStartFailure, MissingContentFolderIsOneErrorLine) {
    RequireGame();
    TempDir dir("nofolder");
    GameRun run = RunGame({"--assets", (dir.path() / "nowhere").string(), "--headless", "--frames", "5"});
    ExpectCleanFailure(run);
    auto errors = LinesWith(run.output, "[E]");
    ASSERT_EQ(errors.size(), 1u) << run.output;
    EXPECT_NE(errors[0].find("nowhere"), std::string::npos) << errors[0];
}

TEST(GameStartFailure, MissingFontIsOneErrorLineNamingTheFile) {
    RequireGame();
    TempDir dir("font");
    fs::path font = dir.path() / "NoSuchFont.ttf";
    // The font path goes in through the environment and points into a fresh temp folder where no
    // font was put. Without --headless the run takes the windowed start.
    GameRun run = RunGame({"--frames", "5"}, {"TANKYARD_FONT=" + font.string()});
    ExpectCleanFailure(run);
    auto errors = LinesWith(run.output, "[E]");
    ASSERT_EQ(errors.size(), 1u) << run.output;
    EXPECT_NE(errors[0].find("NoSuchFont.ttf"), std::string::npos) << errors[0];
}

TEST(GameStartFailure, NoGlContextIsOneErrorLine) {
    RequireGame();
    // The dummy video driver offers windows without any OpenGL.
    GameRun run = RunGame({"--frames", "5"}, {"SDL_VIDEODRIVER=dummy"});
    ExpectCleanFailure(run);
    auto errors = LinesWith(run.output, "[E]");
    ASSERT_EQ(errors.size(), 1u) << run.output;
    EXPECT_NE(errors[0].find("OpenGL"), std::string::npos) << errors[0];
}

// No display at all: one line saying so and a non-zero exit, not a blank picture. (A name
// without "=" takes the variable out of the game's environment.)
TEST(GameStartFailure, NoDisplayIsOneErrorLine) {
    RequireGame();
    TempDir dir("nodisplay");
    fs::path shot = dir.path() / "shot.png";
    // Removing SDL_VIDEODRIVER keeps an inherited dummy driver from standing in for a display. The
    // empty runtime folder matters too: with WAYLAND_DISPLAY unset, a Wayland client still tries
    // the default socket in XDG_RUNTIME_DIR.
    GameRun run = RunGame({"--frames", "5", "--screenshot", shot.string()},
                          {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR=" + dir.path().string()});
    ExpectCleanFailure(run);
    auto errors = LinesWith(run.output, "[E]");
    ASSERT_EQ(errors.size(), 1u) << run.output;
    EXPECT_NE(errors[0].find("no display"), std::string::npos) << errors[0];
    int complaints = 0;  // every line that is not the game's ordinary log
    for (const std::string& line : LinesWith(run.output, ""))
        complaints += !line.empty() && !line.starts_with("[I]") ? 1 : 0;
    // The one complaint is the [E] line found above. A library's own message in the same output
    // would raise the count to 2 and fail here.
    EXPECT_EQ(complaints, 1) << "nothing else complains:\n" << run.output;
    EXPECT_FALSE(fs::exists(shot));
}

}  // namespace

namespace {

struct BadArgument {
    std::vector<std::string> args;
    const char* says;  // the one error line holds this
};

TEST(GameCommandLine, EveryBadValueIsOneClearLineAndANonZeroExit) {
    RequireGame();
    // Some rows sit just past a limit: 18446744073709551616 is 2^64, one more than 64 unsigned
    // bits hold, 4294967296 is one above the largest seed, and 1e400 is beyond a double. Others
    // put junk after a good number, such as 12abc, which a parser stopping at the first bad
    // character would take as 12.
    const BadArgument cases[] = {
        {{"--headless", "--seconds", "nan"}, "--seconds expects a number of seconds above 0"},
        {{"--headless", "--seconds", "inf"}, "--seconds expects"},
        {{"--headless", "--seconds", "-2"}, "--seconds expects"},
        {{"--headless", "--seconds", "1e400"}, "--seconds expects"},
        {{"--headless", "--frames", "18446744073709551616"}, "--frames expects a whole number of frames from 1 to"},
        {{"--headless", "--frames", "0"}, "--frames expects"},
        {{"--headless", "--frames", "12abc"}, "--frames expects"},
        {{"--window", "540x960junk"}, "--window expects WxH"},
        {{"--window", "540"}, "--window expects WxH"},
        {{"--headless", "--seed", "4294967296"}, "--seed expects a whole number from 0 to 4294967295"},
        {{"--headless", "--data-dir", ""}, "--data-dir expects a folder"},
        {{"tool", "prefs", "dump", "--data-dir", ""}, "--data-dir expects a folder"},
    };
    for (const BadArgument& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += "[" + a + "] ";
        SCOPED_TRACE(shown);
        GameRun run = RunGame(c.args, {}, 30);
        ExpectCleanFailure(run);
        // Looks for the word error rather than the [E] mark. Exactly one line may hold it, so a
        // usage text repeating the word would fail the row.
        auto errors = LinesWith(run.output, "error");
        ASSERT_EQ(errors.size(), 1u) << run.output;
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
        EXPECT_LT(errors[0].size(), 160u) << "no bound of hundreds of digits";
    }
}

}  // namespace

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

TEST(GameStartFailure, ASecondCopyOnTheSameDataFolderIsRefusedAndReadingToolsStillWork) {
    RequireGame();
    TempDir data("locked");
    // This run must finish before the lock is taken. It also leaves the prefs.db whose time is
    // read below, since last_write_time throws on a missing file.
    GameRun first = RunGame({"--headless", "--frames", "20", "--data-dir", data.path().string()});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // A running game holds this lock for as long as it runs; here the test holds it.
    int fd = ::open((data.path() / "tankyard.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // LOCK_NB makes the call fail at once instead of waiting if something still holds the lock.
    // The lock belongs to this open file and lasts until the descriptor is closed.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const auto dbTime = fs::last_write_time(data.path() / "prefs.db");
    GameRun second = RunGame({"--headless", "--frames", "20", "--data-dir", data.path().string()});
    ExpectCleanFailure(second);
    auto errors = LinesWith(second.output, "[E]");
    ASSERT_EQ(errors.size(), 1u) << second.output;
    EXPECT_NE(errors[0].find("another copy of the game is running on the data folder"), std::string::npos) << errors[0];
    EXPECT_EQ(fs::last_write_time(data.path() / "prefs.db"), dbTime) << "the refused copy wrote nothing";
    // Must run before the close, or it would not show that reading works while the folder is
    // locked.
    GameRun dump = RunGame({"tool", "prefs", "dump", "--data-dir", data.path().string()});
    EXPECT_EQ(dump.exitCode, 0) << dump.output;
    EXPECT_NE(dump.output.find("GameData = "), std::string::npos) << dump.output;
    ::close(fd);
    // Closing the descriptor released the lock but did not delete tankyard.lock, so a leftover
    // file alone must not stop a start.
    GameRun third = RunGame({"--headless", "--frames", "20", "--data-dir", data.path().string()});
    EXPECT_EQ(third.exitCode, 0) << "the lock goes with the copy that held it\n" << third.output;
}

}  // namespace

namespace {

// Reads the bytes unchanged: binary mode leaves line ends alone and the stream buffer iterators do
// not skip white space. A file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces every occurrence and writes the file back. The replacement must not contain the
// searched text, because each search starts again from the beginning and would find it for ever.
void ReplaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadAll(file);
    size_t at;
    // Without the text the case would break nothing, so its absence is a failure in itself.
    ASSERT_NE(text.find(from), std::string::npos) << from << " not in " << file;
    while ((at = text.find(from)) != std::string::npos) text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// One way to make copied content unplayable. breakIt is a plain function pointer, so its lambdas
// capture nothing and work from the assets path alone.
struct UnplayableCase {
    const char* name;
    void (*breakIt)(const fs::path& assets);
    const char* says;
};

TEST(GameStartFailure, UnplayableContentStopsTheStartInsteadOfAnEmptyWorld) {
    RequireGame();
    const UnplayableCase cases[] = {
        {"stage template not JSON",
         [](const fs::path& a) { WriteFile(a / "Resources/Prefab/Stage/Stage_1.json", "{\"name\": \"Stage_1\", \"children\": ["); },
         "the stage template Prefab/Stage/Stage_1 cannot be built"},
        {"player template missing",
         [](const fs::path& a) {
             // The quotes are part of the search, so a longer path that merely starts with
             // PlayerTank is left alone.
             ReplaceIn(a / "Resources/Prefab/Stage/Stage_1.json", "\"Prefab/Tank/PlayerTank\"", "\"Prefab/Tank/NoSuchTank\"");
         },
         "Stage_1"},
        {"bullet reference broken",
         [](const fs::path& a) {
             // Scans the folder so the test need not know which tank files name the bullet. The
             // ReadAll test comes first because ReplaceIn fails on a file without the text.
             for (auto& e : fs::directory_iterator(a / "Resources/Prefab/Tank"))
                 if (ReadAll(e.path()).find("\"Prefab/Bullet/PlayerBullet\"") != std::string::npos)
                     ReplaceIn(e.path(), "\"Prefab/Bullet/PlayerBullet\"", "\"Prefab/Bullet/NoSuchBullet\"");
         },
         "NoSuchBullet"},
    };
    for (const UnplayableCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("unplayable");
        fs::path assets = CopyAssets(dir);
        c.breakIt(assets);
        GameRun run = RunGame({"--assets", assets.string(), "--headless", "--frames", "600"});
        ExpectCleanFailure(run);
        // Counts the closing message rather than [E] lines, so further errors about the cause may
        // be logged beside it.
        auto stops = LinesWith(run.output, "the game cannot start");
        ASSERT_EQ(stops.size(), 1u) << run.output;
        EXPECT_NE(stops[0].find(c.says), std::string::npos) << stops[0];
        EXPECT_TRUE(LinesWith(run.output, "run ended after 600 frames").empty()) << "it stops at once";
    }
}

}  // namespace

namespace {

// `--open NAME`: a known screen opens once the game is up; the lobby holds the automatic
// start; an unknown name is one error line naming the known screens.
TEST(GameOpen, KnownScreensOpenAfterTheBoot) {
    RequireGame();
    struct Case {
        const char* name;
        bool playStarts;
    };
    // UILobby is the row where play must not start, because opening the lobby holds the automatic
    // start. The other rows expect exactly one start, so 0 and 2 both fail.
    for (Case c : {Case{"UIPopup_Noti:UpgradeRadar", true}, Case{"UIPopup_Noti", true}, Case{"UILobby", false},
                   Case{"UIPopup_QuestInfo:Complete", true}}) {
        SCOPED_TRACE(c.name);
        GameRun run = RunGame({"--headless", "--frames", "300", "--open", c.name});
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // The log must repeat the name in full, with the part after the colon, so
        // UIPopup_Noti:UpgradeRadar is told apart from UIPopup_Noti.
        EXPECT_EQ(LinesWith(run.output, std::string("--open: ") + c.name + " is open").size(), 1u) << run.output;
        EXPECT_EQ(LinesWith(run.output, "lobby: play starts").size(), c.playStarts ? 1u : 0u) << run.output;
        EXPECT_TRUE(LinesWith(run.output, "[E]").empty()) << run.output;
    }
}

TEST(GameOpen, UnknownScreenIsOneErrorLineListingTheKnownOnes) {
    RequireGame();
    GameRun run = RunGame({"--headless", "--frames", "60", "--open", "UIPopup_Nope"});
    ExpectCleanFailure(run);
    auto errors = LinesWith(run.output, "[E]");
    // One line has to carry the refused name and the known ones, so the list may not be spread
    // over several error lines.
    ASSERT_EQ(errors.size(), 1u) << run.output;
    EXPECT_NE(errors[0].find("UIPopup_Nope"), std::string::npos);
    EXPECT_NE(errors[0].find("UILobby"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("UIPopup_Noti"), std::string::npos) << errors[0];
}

// The autopilot holds the lobby's automatic start, so play starting at all means its tap on
// the play button did it; once, never twice.
TEST(GameAutopilot, StartsPlayByTappingTheLobbysButton) {
    RequireGame();
    // No --open here, so the autopilot has to get the game past the lobby within the 4 seconds.
    GameRun run = RunGame({"--headless", "--seconds", "4", "--autopilot"});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(LinesWith(run.output, "lobby: play starts").size(), 1u) << run.output;
}

}  // namespace
