// `tankyard tool prefs dump`: every key with its record, "GameData" decrypted with the
// folder's save key, damaged texts shown for what they are.
#include "SaveFixture.h"

#include "app/ToolPrefs.h"
#include "engine/platform/Settings.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace savetest {
namespace {

using namespace game;

// The dump as key -> shown text.
std::map<std::string, std::string> Lines(const std::string& out) {
    std::map<std::string, std::string> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find(" = ");
        EXPECT_NE(eq, std::string::npos) << line;
        if (eq != std::string::npos) lines[line.substr(0, eq)] = line.substr(eq + 3);
    }
    return lines;
}

TEST_F(SaveTest, PrefsDumpShowsEveryKeyWithGameDataDecrypted) {
    UserDataManager* m = Boot();
    m->AddGold(42);
    Store().SetString("NotiData_1", "{broken");
    Store().SetString("GameData.bad", "@@not base64@@\x01");

    std::ostringstream out, err;
    ASSERT_EQ(app::RunToolPrefsDump(folder_->path().string(), out, err), 0) << err.str();
    auto lines = Lines(out.str());
    EXPECT_EQ(lines.size(), Store().Keys().size());
    EXPECT_EQ(lines["GameData"], R"({"playStage":1,"stageLoop":0,"gold":42,"oil":0,"gem":0})");
    EXPECT_EQ(lines["TankData_1"], R"({"exp":0})");
    EXPECT_EQ(lines["NotiData_1"], R"((not JSON) "{broken")");
    EXPECT_EQ(lines["GameData.bad"], R"((does not decode: not Base64 text) "@@not base64@@\u0001")");
    EXPECT_TRUE(err.str().empty());
}

TEST_F(SaveTest, PrefsDumpUsesTheSaveKeyOfThatFolder) {
    const std::string otherKey = "0123456789abcdef0123456789ABCDEF";
    UserSaveData g;
    g.playStage = 3;
    Store().SetString("GameData", GameDataCipher::Encode(g, otherKey));
    std::ostringstream before, err;
    ASSERT_EQ(app::RunToolPrefsDump(folder_->path().string(), before, err), 0);
    EXPECT_EQ(Lines(before.str())["GameData"].rfind("(does not decode: does not decrypt with the save key)", 0), 0u);

    std::ofstream(folder_->path() / "settings.json") << R"({"save_key": ")" << otherKey << R"("})";
    engine::Settings::Reload();
    std::ostringstream after;
    ASSERT_EQ(app::RunToolPrefsDump(folder_->path().string(), after, err), 0);
    EXPECT_EQ(Lines(after.str())["GameData"], R"({"playStage":3,"stageLoop":0,"gold":0,"oil":0,"gem":0})");
    std::filesystem::remove(folder_->path() / "settings.json");
    engine::Settings::Reload();
}

TEST_F(SaveTest, PrefsDumpOfAFolderWithoutSavesFailsAndCreatesNothing) {
    std::filesystem::path empty = folder_->path() / "never-played";
    std::filesystem::create_directories(empty);
    std::ostringstream out, err;
    EXPECT_EQ(app::RunToolPrefsDump(empty.string(), out, err), 1);
    EXPECT_TRUE(out.str().empty());
    EXPECT_NE(err.str().find((empty / "prefs.db").string()), std::string::npos) << err.str();
    EXPECT_TRUE(std::filesystem::is_empty(empty));
}

TEST_F(SaveTest, PrefsDumpOfAClosedSaveLeavesTheFolderAsItWas) {
    Boot()->AddGold(3);
    engine::PreferenceStore::CloseDefault();  // the game has ended: no journal beside the file
    auto listing = [&] {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(folder_->path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto before = listing();
    const auto modified = std::filesystem::last_write_time(folder_->path() / "prefs.db");
    std::ostringstream out, err;
    ASSERT_EQ(app::RunToolPrefsDump(folder_->path().string(), out, err), 0) << err.str();
    EXPECT_EQ(Lines(out.str())["GameData"], R"({"playStage":1,"stageLoop":0,"gold":3,"oil":0,"gem":0})");
    EXPECT_EQ(listing(), before) << "no journal or index files left behind";
    EXPECT_EQ(std::filesystem::last_write_time(folder_->path() / "prefs.db"), modified);
}

}  // namespace
}  // namespace savetest
