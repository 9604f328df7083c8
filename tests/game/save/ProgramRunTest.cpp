// The built game on a fresh data folder: a first start leaves exactly the starting
// records, the dump tool shows "GameData" decrypted, and a damaged "GameData" boots with
// the error logged, the damaged text kept and every other record untouched. A table cell
// that does not convert stops the start-up with a line naming file, line, column and cell.
#include "SaveFixture.h"
#include "support/FileText.h"
#include "support/GameProcess.h"

#include <fstream>
#include <set>
#include <sstream>

namespace savetest {
namespace {

using tanktest::GameRun;
using tanktest::RunGame;

engine::PreferenceStore::Entries Saved(const std::filesystem::path& dir) {
    auto entries = engine::PreferenceStore::ReadSnapshot(dir / engine::PreferenceStore::kFileName);
    EXPECT_TRUE(entries) << "no readable store in " << dir;
    return entries ? *entries : engine::PreferenceStore::Entries{};
}

TEST(ProgramRun, FirstStartDumpAndADamagedMainRecord) {
    if (!std::getenv("TANKYARD_BIN")) GTEST_SKIP() << "TANKYARD_BIN is not set";
    TempFolder folder("save");
    const std::string dir = (folder.path() / "data").string();

    GameRun first = RunGame({"--headless", "--seconds", "3", "--data-dir", dir});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto saved = Saved(dir);
    std::set<std::string> keys;
    for (auto& [k, v] : saved)
        if (k != "GamePlayTime") keys.insert(k);  // there once a stage has started the play clock
    EXPECT_EQ(keys, (std::set<std::string>{"FactoryData_1", "GameData", "QuestData_1", "RadarData_1", "SoldierSlotData",
                                           "TankData_1", "TutorialData", "UserItemData"}));

    GameRun dump = RunGame({"tool", "prefs", "dump", "--data-dir", dir});
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    EXPECT_NE(dump.output.find("GameData = {\"playStage\":1,"), std::string::npos) << dump.output;

    {
        engine::PreferenceStore store(std::filesystem::path(dir) / engine::PreferenceStore::kFileName);
        store.SetString("GameData", "definitely not a save");
    }
    GameRun damaged = RunGame({"--headless", "--seconds", "1", "--data-dir", dir});
    ASSERT_EQ(damaged.exitCode, 0) << damaged.output;
    EXPECT_NE(damaged.output.find("\"GameData\" cannot be read"), std::string::npos) << damaged.output;
    auto after = Saved(dir);
    EXPECT_EQ(after["GameData.bad"], "definitely not a save");
    EXPECT_TRUE(game::GameDataCipher::Decode(after["GameData"], game::GameDataCipher::Key())) << "a fresh main record";
    for (auto& [k, v] : saved) {
        if (k == "GameData" || k == "GamePlayTime") continue;
        EXPECT_EQ(after[k], v) << k << " changed";
    }
}

TEST(ProgramRun, ABadTableCellStopsTheStartWithTheLineThatSaysWhere) {
    if (!std::getenv("TANKYARD_BIN") || !std::getenv("TANK_ASSETS")) GTEST_SKIP() << "TANKYARD_BIN or TANK_ASSETS is not set";
    TempFolder folder("save");
    const std::filesystem::path assets = folder.path() / "assets";
    std::filesystem::copy(std::getenv("TANK_ASSETS"), assets, std::filesystem::copy_options::recursive);
    const std::filesystem::path quests = assets / "StreamingAssets" / "Table" / "Table_Quest.csv";
    std::string text = support::ReadFileText(quests);
    // The Index cell of the second quest row (line 3 of the file).
    size_t line3 = text.find('\n', text.find('\n') + 1) + 1;
    size_t cell = text.find(',', line3) + 1;
    text.replace(cell, text.find(',', cell) - cell, "two");
    std::ofstream(quests, std::ios::binary) << text;

    GameRun run = RunGame({"--headless", "--seconds", "3", "--assets", assets.string(), "--data-dir", (folder.path() / "data").string()});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("the game cannot start: Table/Table_Quest.csv line 3, column Index: cell \"two\" is not an integer"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data" / "prefs.db")) << "no save is touched before the tables load";
}

}  // namespace
}  // namespace savetest
