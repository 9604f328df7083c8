/*
 * Checks how settings are looked up and how the platform layer finds its data folder, language and
 * link handling. A setting is sought in the environment, then in settings.json in the data folder,
 * then in the caller's default. Environment variables, the data folder and the window flag belong
 * to the whole process, so the order of setting and restoring them matters.
 */
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"

#include "engine/scene/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using engine::Platform;
using engine::Settings;

// Points the data folder at a temporary one before each test and undoes the process-wide changes
// afterwards.
class SettingsTest : public ::testing::Test {
protected:
    support::TempFolder dir;
    void SetUp() override { Platform::SetDataDir(dir.path()); }
    void TearDown() override {
        // The environment outranks the file, so a variable left behind would override what later
        // tests write.
        unsetenv("TANKYARD_SAVE_KEY");
        unsetenv("TANKYARD_DEV_TAP_COUNT");
        Platform::ResetDataDir();
    }
    // The stream closes before Reload runs, so the complete text is on disk when the settings are
    // read again.
    void WriteFile(const std::string& text) {
        std::ofstream(dir.path() / "settings.json") << text;
        Settings::Reload();
    }
};

TEST_F(SettingsTest, EnvironmentBeatsFileBeatsDefault) {
    EXPECT_EQ(Settings::GetString("save_key", "default"), "default");
    WriteFile(R"({"save_key": "from-file", "dev.tap_count": 7, "flag": true})");
    EXPECT_EQ(Settings::GetString("save_key", "default"), "from-file");
    EXPECT_EQ(Settings::GetInt("dev.tap_count", 1), 7);
    EXPECT_TRUE(Settings::GetBool("flag", false));
    // No reload follows: the environment has to be consulted at lookup time.
    setenv("TANKYARD_SAVE_KEY", "from-env", 1);
    setenv("TANKYARD_DEV_TAP_COUNT", "9", 1);
    EXPECT_EQ(Settings::GetString("save_key", "default"), "from-env");
    EXPECT_EQ(Settings::GetInt("dev.tap_count", 1), 9);
}

TEST_F(SettingsTest, EnvironmentNamesAreDerivedFromKeys) {
    EXPECT_EQ(Settings::EnvName("save_key"), "TANKYARD_SAVE_KEY");
    // The dot becomes an underscore, the letters become capitals and a fixed prefix is added.
    EXPECT_EQ(Settings::EnvName("dev.tap_count"), "TANKYARD_DEV_TAP_COUNT");
}

TEST_F(SettingsTest, UnusableValuesFallBackToDefaults) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    WriteFile(R"({"count": "many", "ratio": "x1", "flag": "perhaps"})");
    EXPECT_EQ(Settings::GetInt("count", 3), 3);
    EXPECT_EQ(Settings::GetFloat("ratio", 0.5f), 0.5f);
    EXPECT_FALSE(Settings::GetBool("flag", false));
    // With broken JSON the whole file is ignored, so "count" gives the default and not the text
    // from the previous file.
    WriteFile("{not json");
    EXPECT_EQ(Settings::GetString("count", "d"), "d");
    EXPECT_TRUE(log.Contains("settings.json is not a JSON object"));
    engine::Log::SetQuiet(false);
}

TEST_F(SettingsTest, TheFileOfANewDataFolderIsRead) {
    WriteFile(R"({"save_key": "one"})");
    EXPECT_EQ(Settings::GetString("save_key", ""), "one");
    support::TempFolder other;
    std::ofstream(other.path() / "settings.json") << R"({"save_key": "two"})";
    // Reload is deliberately not called; changing the folder alone must bring in its file.
    Platform::SetDataDir(other.path());
    EXPECT_EQ(Settings::GetString("save_key", ""), "two");
}

struct DataDirCase {
    const char* xdg;  // nullptr: unset
    const char* home;
    const char* expected;
};

// An unset, empty or relative XDG_DATA_HOME is passed over in favour of the folder under HOME.
TEST(PlatformTest, DataFolderFollowsTheBaseDirectoryRules) {
    const DataDirCase cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/tankyard"},
        {nullptr, "/home/p", "/home/p/.local/share/tankyard"},
        {"", "/home/p", "/home/p/.local/share/tankyard"},
        {"relative/dir", "/home/p", "/home/p/.local/share/tankyard"},
    };
    // Copied into strings because setenv may invalidate the pointers that getenv returned.
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldXdgC = std::getenv("XDG_DATA_HOME");
    std::string oldXdg = oldXdgC ? oldXdgC : "";
    // An explicitly set folder would hide the environment rules.
    Platform::ResetDataDir();
    for (auto c : cases) {
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1); else unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(Platform::DataDir(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
    Platform::SetDataDir("/given/by/flag");
    EXPECT_EQ(Platform::DataDir(), std::filesystem::path("/given/by/flag"));
    Platform::ResetDataDir();
    setenv("HOME", oldHome.c_str(), 1);
    // The old pointer is only tested for null here, so a variable that was unset is unset again
    // and not left empty.
    if (oldXdgC) setenv("XDG_DATA_HOME", oldXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

TEST(PlatformTest, LanguageComesFromTheLocale) {
    struct {
        const char* lang;
        const char* expected;
    } cases[] = {{"ko_KR.UTF-8", "ko"}, {"en_US.UTF-8", "en"}, {"C", "en"}, {"de", "de"}, {"", "en"}};
    // Both outrank LANG in the usual locale rules and would mask the cases below.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (auto c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(Platform::Language(), c.expected) << c.lang;
    }
}

TEST(PlatformTest, OpenUrlOnlyLogsWithoutAWindow) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    Platform::SetWindowUp(false);
    Platform::OpenURL("https://example.invalid/store");
    EXPECT_TRUE(log.Contains("OpenURL https://example.invalid/store"));
    EXPECT_FALSE(Platform::Version().empty());
    EXPECT_FALSE(Platform::Identifier().empty());
    engine::Log::SetQuiet(false);
}

}  // namespace
