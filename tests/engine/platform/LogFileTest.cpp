// The log in the data folder: each run's lines in its own file, the last few runs kept,
// every file bounded in size, and an unwritable folder never stops the game.
#include "engine/platform/LogFile.h"
#include "engine/scene/Log.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
namespace Log = engine::Log;
using engine::LogFile;

namespace {

std::string Read(const fs::path& f) { return support::ReadFileText(f); }

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    // Runs even when an ASSERT ends a test early, and before `dir_` is destroyed, so the log file
    // is no longer open when its folder goes. Quiet mode is shared state and is restored for the
    // tests that follow.
    void TearDown() override {
        LogFile::Close();
        Log::SetQuiet(false);
    }
    support::TempFolder dir_{"logfile"};
};

TEST_F(LogFileTest, TheLastRunsAreKeptAndOlderOnesDropped) {
    for (int run = 1; run <= 6; ++run) {
        // The 3 counts earlier runs kept beside the current one, so up to four files exist. After
        // six runs, tankyard.log holds run 6, the numbered files hold 5, 4 and 3, and runs 1 and 2
        // are gone.
        ASSERT_TRUE(LogFile::Open(dir_.path(), 64 * 1024, 3));
        Log::Info("run number {}", run);
        Log::Error("trouble in run {}", run);
        LogFile::Close();
    }
    struct Expect {
        const char* file;
        int run;  // 0: the file does not exist
    };
    for (const Expect& e : {Expect{"tankyard.log", 6}, Expect{"tankyard.1.log", 5}, Expect{"tankyard.2.log", 4},
                            Expect{"tankyard.3.log", 3}, Expect{"tankyard.4.log", 0}}) {
        SCOPED_TRACE(e.file);
        const fs::path f = dir_.path() / e.file;
        if (!e.run) {
            EXPECT_FALSE(fs::exists(f));
            continue;
        }
        const std::string text = Read(f);
        EXPECT_NE(text.find("[I] run number " + std::to_string(e.run)), std::string::npos) << text;
        EXPECT_NE(text.find("[E] trouble in run " + std::to_string(e.run)), std::string::npos) << text;
        EXPECT_EQ(text.find("run number " + std::to_string(e.run - 1)), std::string::npos) << "one run per file";
    }
}

TEST_F(LogFileTest, AChattyRunStaysWithinTheBound) {
    const size_t maxBytes = 8 * 1024;
    ASSERT_TRUE(LogFile::Open(dir_.path(), maxBytes, 2));
    // Each line has over 30 characters, so the run writes more than 60,000 bytes against a limit
    // of 24,576 for three files; old lines have to be dropped along the way.
    for (int i = 0; i < 2000; ++i) Log::Info("line {} of a run that talks a lot", i);
    // Lines still held in memory must reach the disk before the sizes and the newest line are
    // checked.
    LogFile::Flush();
    uintmax_t total = 0;
    for (auto& e : fs::directory_iterator(dir_.path())) {
        EXPECT_LE(e.file_size(), maxBytes) << e.path();
        total += e.file_size();
    }
    // Two older files are kept beside the current one, each within maxBytes, hence three times the
    // bound.
    EXPECT_LE(total, 3 * maxBytes);
    EXPECT_NE(Read(dir_.path() / "tankyard.log").find("line 1999 "), std::string::npos) << "the newest lines are kept";
}

TEST_F(LogFileTest, AnUnwritableFolderIsOneWarningAndLoggingGoesOn) {
    engine::LogCapture cap;
    const fs::path blocker = dir_.path() / "a-file";  // a folder cannot be made under a file
    // The temporary stream closes at the end of this statement, so the file is on disk before Open
    // tries to use it as a folder.
    std::ofstream(blocker) << "x";
    EXPECT_FALSE(LogFile::Open(blocker / "data"));
    EXPECT_FALSE(LogFile::isOpen());
    EXPECT_EQ(cap.Count("the log cannot be written"), 1);
    // Logging after the failed Open must still reach the capture, although no file is open.
    Log::Info("still heard");
    EXPECT_TRUE(cap.Contains("still heard"));
}

}  // namespace
