// The content check loads the ten tables as the start-up does and names every table
// problem (a missing or empty file, a cell that does not convert, a missing column), and
// reads every sound file as the game would when it first plays it.
#include "app/ContentCheck.h"

#include "TableFiles.h"
#include "engine/scene/Log.h"
#include "game/data/TableDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using ContentCheckTables = tablefiles::TableFilesTest;

// Each test starts from a copy of the shipped tables in a temporary root, damages or adds files,
// and runs the content check again. Problems come back as text lines, and the tests look for the
// file name together with the reason. Exact counts guard against extra reports, such as one for a
// healthy file.
std::filesystem::path ShippedTable(const std::string& name) {
    const char* assets = std::getenv("TANK_ASSETS");
    std::filesystem::path root = assets ? assets : TANK_ASSETS_DIR;
    return root / "StreamingAssets" / (name + ".csv");
}

// A plain substring search, so the part must match the wording of the message to the letter.
bool AnyContains(const std::vector<std::string>& problems, const std::string& part) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
}

TEST_F(ContentCheckTables, ShippedTablesPassAndEachKindOfDamageIsNamed) {
    for (const std::string& name : game::TableDataManager::TableNames())
        std::filesystem::copy_file(ShippedTable(name), root_ / "StreamingAssets" / (name + ".csv"));
    engine::Log::SetQuiet(true);
    // The untouched copies must pass first; any problem found later then comes from the damage
    // below.
    EXPECT_EQ(app::CheckContent(), std::vector<std::string>{});

    std::filesystem::remove(root_ / "StreamingAssets" / "Table" / "Table_Shop.csv");
    Write("Table/Table_Tank_Level", "StageNo,Level,MinExp,MaxExp\n1,1,0,9\n1,two,10,19\n");
    Write("Table/Table_Upgrade_Radar", "StageNo,Level,Range,PriceType\n1,1,20,Gold\n");
    Write("Table/Table_Build", "StageNo,Index,Id,BuildType,PriceType,Price\n1,1,1,Castle,Gold,0\n");
    Write("Table/Table_Quest", "");
    Write("Table/Table_Soldier", "\xEF\xBB\xBFId,Grade,Level\n");
    auto problems = app::CheckContent();
    engine::Log::SetQuiet(false);
    std::string all;
    for (auto& p : problems) all += p + "\n";
    EXPECT_EQ(problems.size(), 6u) << all;
    EXPECT_TRUE(AnyContains(problems, "Table_Quest.csv: (rows): empty game table")) << all;
    EXPECT_TRUE(AnyContains(problems, "Table_Soldier.csv: (rows): empty game table")) << "a header alone\n" << all;
    EXPECT_TRUE(AnyContains(problems, "Table_Shop.csv: (file): missing game table"));
    EXPECT_TRUE(AnyContains(problems, "Table/Table_Tank_Level.csv line 3, column Level: cell \"two\" is not an integer"));
    EXPECT_TRUE(AnyContains(problems, "Table/Table_Upgrade_Radar.csv line 2, column Price: missing column"));
    EXPECT_TRUE(AnyContains(problems, "Table/Table_Build.csv line 2, column BuildType: cell \"Castle\""));
}

// Sound files that a template may name but that cannot make a sound: each is named with
// its file and what is wrong with it; a good one beside them is not.
TEST_F(ContentCheckTables, DamagedSoundFilesAreNamed) {
    for (const std::string& name : game::TableDataManager::TableNames())
        std::filesystem::copy_file(ShippedTable(name), root_ / "StreamingAssets" / (name + ".csv"));
    struct Case {
        const char* file;
        std::string bytes;
        const char* what;
    };
    // The garbage case gives its length of 16 because it contains zero bytes. The list case is
    // valid JSON of the wrong kind, and the silent case is a valid object without any layer, so
    // the cases fail at different stages of reading.
    const Case cases[] = {
        {"truncated", R"({"volume": 0.4, "layers": [{"wave": "sine", "dur)", "not valid JSON"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not valid JSON"},
        {"list", "[1, 2, 3]", "expected an object"},
        {"silent", R"({"volume": 0.4, "layers": []})", "at least one layer"},
    };
    std::filesystem::create_directories(root_ / "Resources" / "Sounds");
    // Binary mode matters here: the bytes include line breaks that a text stream could rewrite on
    // some platforms.
    for (const Case& c : cases)
        std::ofstream(root_ / "Resources" / "Sounds" / (std::string(c.file) + ".sound"), std::ios::binary) << c.bytes;
    std::ofstream(root_ / "Resources" / "Sounds" / "good.sound")
        << R"({"volume": 0.4, "layers": [{"wave": "sine", "duration": 0.1, "freq": 440}]})";
    engine::Log::SetQuiet(true);
    auto problems = app::CheckContent();
    engine::Log::SetQuiet(false);
    std::string all;
    for (auto& p : problems) all += p + "\n";
    // The good file is in the same folder, so a count equal to the number of cases leaves no room
    // for a report about it.
    EXPECT_EQ(problems.size(), std::size(cases)) << all;
    for (const Case& c : cases) {
        const std::string file = std::string(c.file) + ".sound";
        // File and reason are looked for in one problem, so a case cannot pass on the reason given
        // for another file.
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(file) != std::string::npos && p.find(c.what) != std::string::npos;
        })) << file << " with \"" << c.what << "\"\n" << all;
    }
    EXPECT_FALSE(AnyContains(problems, "good.sound")) << all;
}

}  // namespace
