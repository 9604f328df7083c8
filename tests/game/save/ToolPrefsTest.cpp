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
        // The split is at the first separator, so a shown value that itself contains " = " stays
        // whole. A line without one fails the test and is left out of the map.
        size_t eq = line.find(" = ");
        EXPECT_NE(eq, std::string::npos) << line;
        if (eq != std::string::npos) lines[line.substr(0, eq)] = line.substr(eq + 3);
    }
    return lines;
}

TEST_F(SaveTest, PrefsDumpShowsEveryKeyWithGameDataDecrypted) {
    UserDataManager* m = Boot();
    m->AddGold(42);
    // Both damaged texts are stored after Boot, so the load step never meets them and they reach
    // the dump unchanged.
    Store().SetString("NotiData_1", "{broken");
    Store().SetString("GameData.bad", "@@not base64@@\x01");

    std::ostringstream out, err;
    ASSERT_EQ(app::RunToolPrefsDump(folder_->path().string(), out, err), 0) << err.str();
    auto lines = Lines(out.str());
    // Counted before the lookups below, because operator[] on the map would add a missing key and
    // change the size.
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
    // Written with a key this process is not set to use, so the first dump can read the store but
    // not this record. That is shown in the record's line and is no failure of the tool, which
    // still returns 0.
    Store().SetString("GameData", GameDataCipher::Encode(g, otherKey));
    std::ostringstream before, err;
    ASSERT_EQ(app::RunToolPrefsDump(folder_->path().string(), before, err), 0);
    // rfind with start position 0 can match only at the beginning, so this tests that the line
    // starts with the reason.
    EXPECT_EQ(Lines(before.str())["GameData"].rfind("(does not decode: does not decrypt with the save key)", 0), 0u);

    // The key is placed in the dumped folder's own settings file; the reload makes the second dump
    // see it.
    std::ofstream(folder_->path() / "settings.json") << R"({"save_key": ")" << otherKey << R"("})";
    engine::Settings::Reload();
    std::ostringstream after;
    ASSERT_EQ(app::RunToolPrefsDump(folder_->path().string(), after, err), 0);
    EXPECT_EQ(Lines(after.str())["GameData"], R"({"playStage":3,"stageLoop":0,"gold":0,"oil":0,"gem":0})");
    std::filesystem::remove(folder_->path() / "settings.json");
    // Without this second reload the other key would stay in the loaded settings after its file is
    // gone, and later tests would use it.
    engine::Settings::Reload();
}

TEST_F(SaveTest, PrefsDumpOfAFolderWithoutSavesFailsAndCreatesNothing) {
    std::filesystem::path empty = folder_->path() / "never-played";
    std::filesystem::create_directories(empty);
    std::ostringstream out, err;
    EXPECT_EQ(app::RunToolPrefsDump(empty.string(), out, err), 1);
    EXPECT_TRUE(out.str().empty());
    EXPECT_NE(err.str().find((empty / "prefs.db").string()), std::string::npos) << err.str();
    // Opening a store for a folder that has none could easily create the database file, so the
    // folder is checked as well as the return value.
    EXPECT_TRUE(std::filesystem::is_empty(empty));
}

TEST_F(SaveTest, PrefsDumpOfAClosedSaveLeavesTheFolderAsItWas) {
    Boot()->AddGold(3);
    engine::PreferenceStore::CloseDefault();  // the game has ended: no journal beside the file
    auto listing = [&] {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(folder_->path())) names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order; sorting makes the two listings comparable.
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

TEST_F(SaveTest, PrefsSetStoresTheRecordAsTheGameWritesIt) {
    std::ostringstream out, err;
    ASSERT_EQ(app::RunToolPrefsSet("GameData", R"({"playStage":2,"gold":500,"oil":7})", folder_->path().string(), out, err), 0)
        << err.str();
    auto g = GameDataCipher::Decode(Store().GetString("GameData"), GameDataCipher::ReadKeySetting());
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->playStage, 2);
    EXPECT_EQ(g->gold, 500);
    EXPECT_EQ(g->oil, 7);

    ASSERT_EQ(app::RunToolPrefsSet("DropItemData_2", R"({"DropItemDatas":[{"dataId":1,"time":90,"itemInfo":{"ItemType":1,"DropAmount":10}}]})",
                                   folder_->path().string(), out, err),
              0)
        << err.str();
    // Booting after both writes shows that the game accepts them: playStage 2 from GameData makes
    // the manager load the record whose key ends in _2.
    UserDataManager* m = Boot();
    EXPECT_EQ(m->PlayStage(), 2);
    ASSERT_EQ(m->dropItemData.DropItemDatas.size(), 1u);
    EXPECT_EQ(m->dropItemData.DropItemDatas[0].itemInfo.DropAmount, 10);
    EXPECT_EQ(m->Gold(), 500);
}

TEST_F(SaveTest, PrefsSetRefusesAValueThatIsNotThatRecordAndWritesNothing) {
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {
        {"GameData", "{broken"},
        {"GameData", "[1, 2]"},
        {"GameData", R"({"playStage":0})"},  // the game would read it as damaged
        {"DropItemData_1", R"({"DropItemDatas":[{"dataId":"one"}]})"},
        {"TankData_1", R"({"exp":"lots"})"},
        {"TankData_0", R"({"exp":1})"},  // stages count from 1
        {"TankData", R"({"exp":1})"},
        {"NoSuchRecord", "{}"},
    };
    // Nothing boots the game in this test, so the store starts without these keys and a key found
    // afterwards can only have come from the tool. Each refusal must also be exactly one line of
    // error text.
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(app::RunToolPrefsSet(c.key, c.value, folder_->path().string(), out, err), 1) << c.key << " " << c.value;
        const std::string e = err.str();
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        EXPECT_FALSE(Store().HasKey(c.key)) << c.key;
    }
}

}  // namespace
}  // namespace savetest
