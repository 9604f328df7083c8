// The content check loads the ten tables as the start-up does and names every table
// problem: a missing file, a cell that does not convert, a missing column.
#include "app/ContentCheck.h"

#include "TableFiles.h"
#include "engine/scene/Log.h"
#include "game/data/TableDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ContentCheckTables = tablefiles::TableFilesTest;

std::filesystem::path ShippedTable(const std::string& name) {
    const char* assets = std::getenv("TANK_ASSETS");
    std::filesystem::path root = assets ? assets : TANK_ASSETS_DIR;
    return root / "StreamingAssets" / (name + ".csv");
}

bool AnyContains(const std::vector<std::string>& problems, const std::string& part) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
}

TEST_F(ContentCheckTables, ShippedTablesPassAndEachKindOfDamageIsNamed) {
    for (const std::string& name : game::TableDataManager::TableNames())
        std::filesystem::copy_file(ShippedTable(name), root_ / "StreamingAssets" / (name + ".csv"));
    engine::Log::SetQuiet(true);
    EXPECT_EQ(app::CheckContent(), std::vector<std::string>{});

    std::filesystem::remove(root_ / "StreamingAssets" / "Table" / "Table_Shop.csv");
    Write("Table/Table_Tank_Level", "StageNo,Level,MinExp,MaxExp\n1,1,0,9\n1,two,10,19\n");
    Write("Table/Table_Upgrade_Radar", "StageNo,Level,Range,PriceType\n1,1,20,Gold\n");
    Write("Table/Table_Build", "StageNo,Index,Id,BuildType,PriceType,Price\n1,1,1,Castle,Gold,0\n");
    auto problems = app::CheckContent();
    engine::Log::SetQuiet(false);
    std::string all;
    for (auto& p : problems) all += p + "\n";
    EXPECT_EQ(problems.size(), 4u) << all;
    EXPECT_TRUE(AnyContains(problems, "Table_Shop.csv: (file): missing game table"));
    EXPECT_TRUE(AnyContains(problems, "Table/Table_Tank_Level.csv line 3, column Level: cell \"two\" is not an integer"));
    EXPECT_TRUE(AnyContains(problems, "Table/Table_Upgrade_Radar.csv line 2, column Price: missing column"));
    EXPECT_TRUE(AnyContains(problems, "Table/Table_Build.csv line 2, column BuildType: cell \"Castle\""));
}

}  // namespace
