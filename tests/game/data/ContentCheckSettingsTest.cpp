// The content check reads the publisher's settings file when there is one.
#include "app/ContentCheck.h"

#include "TableFiles.h"
#include "engine/scene/Log.h"
#include "game/data/TableDataManager.h"

#include <gtest/gtest.h>

namespace {

using ContentCheckSettings = tablefiles::TableFilesTest;

// One content root is checked three times: without a settings file, with the shipped one, and with
// one whose value has the wrong type. The first two must give no problems, so the single problem
// of the third comes from the damaged file.
TEST_F(ContentCheckSettings, ADamagedPublisherSettingsFileIsNamed) {
    const char* assets = std::getenv("TANK_ASSETS");
    const std::filesystem::path shipped = std::filesystem::path(assets ? assets : TANK_ASSETS_DIR) / "StreamingAssets";
    for (const std::string& name : game::TableDataManager::TableNames())
        std::filesystem::copy_file(shipped / (name + ".csv"), root_ / "StreamingAssets" / (name + ".csv"));
    engine::Log::SetQuiet(true);
    EXPECT_EQ(app::CheckContent(), std::vector<std::string>{}) << "no settings file: the fresh defaults";
    std::filesystem::create_directories(root_ / "StreamingAssets" / "Config");
    const std::filesystem::path file = root_ / "StreamingAssets" / "Config" / "PublisherSettings.json";
    std::filesystem::copy_file(shipped / "Config" / "PublisherSettings.json", file);
    EXPECT_EQ(app::CheckContent(), std::vector<std::string>{}) << "the shipped file reads whole";
    // Opening the file truncates the shipped copy, and the temporary stream closes at the end of
    // the statement, so the next check reads the new text. The other settings are absent and must
    // not be reported.
    std::ofstream(file) << R"({"remoteConfig": {"interstitialTimer": "ninety"}})";
    const auto problems = app::CheckContent();
    engine::Log::SetQuiet(false);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("PublisherSettings.json: (settings): interstitialTimer has the wrong type"), std::string::npos)
        << problems[0];
}

}  // namespace
