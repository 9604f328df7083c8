// The content check and the translation table: a keyword a screen names must have its row,
// and every row its id and a text in every language column.
#include "app/ContentCheck.h"
#include "engine/scene/Log.h"
#include "game/data/TableDataManager.h"
#include "TableFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using ContentCheckLocalization = tablefiles::TableFilesTest;

// A small content tree with three planted mistakes is built in a temporary root and run through
// the content check. The shipped tables are copied in so that they add no problems of their own.
// The string table and the prefab then hold one correct entry each beside the faulty ones, and the
// exact count of three shows that the correct ones raise nothing.
TEST_F(ContentCheckLocalization, NamesKeywordsWithoutARowAndRowsWithoutATranslation) {
    const char* assets = std::getenv("TANK_ASSETS");
    const std::filesystem::path shipped = std::filesystem::path(assets ? assets : TANK_ASSETS_DIR) / "StreamingAssets";
    for (const std::string& name : game::TableDataManager::TableNames())
        std::filesystem::copy_file(shipped / (name + ".csv"), root_ / "StreamingAssets" / (name + ".csv"));
    std::filesystem::create_directories(root_ / "Resources" / "LocalString");
    std::filesystem::create_directories(root_ / "Resources" / "Prefab");
    std::ofstream(root_ / "Resources" / "LocalString" / "Strings.txt", std::ios::binary)
        << "id\tEnglish\tKorean\r\nplay\tPlay\t시작\r\nshop\tShop\r\n";
    // Builds a complete label, with a Text component beside the localising one. The Bare node
    // below is written out by hand because it must lack that Text.
    auto label = [](const std::string& name, const std::string& keyword) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "x"},
            {"type": "UILocalizeText", "keyword": ")" + keyword + R"("}]})";
    };
    std::ofstream(root_ / "Resources" / "Prefab" / "Labels.json")
        << R"({"name": "Labels", "components": [{"type": "RectTransform"}], "children": [)" << label("Play", "play") << ","
        << label("Typo", "plya") << R"(, {"name": "Bare", "components": [{"type": "UILocalizeText", "keyword": "play"}]}]})";

    engine::Log::SetQuiet(true);
    auto problems = app::CheckContent();
    engine::Log::SetQuiet(false);
    std::string all;
    for (auto& p : problems) all += p + "\n";
    // Both parts must occur in the same problem, so a file name from one message cannot pair with
    // the reason of another.
    auto has = [&](const std::string& a, const std::string& b) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(a) != std::string::npos && p.find(b) != std::string::npos; });
    };
    EXPECT_EQ(problems.size(), 3u) << all;
    EXPECT_TRUE(has("Labels.json", "keyword \"plya\" is not in the translation table")) << all;
    EXPECT_TRUE(has("Labels.json", "no text beside the keyword \"play\"")) << all;
    EXPECT_TRUE(has("Strings.txt", "line 3: \"shop\" has no Korean text")) << all;
}

}  // namespace
