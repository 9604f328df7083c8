/*
 * Gives each save test its own data folder, scene and fresh manager, over design tables loaded
 * once per program. SetUp points the platform at a temporary folder before the scene exists, and
 * Boot then runs the manager's load step. Restart drops scene and manager but keeps the folder, so
 * the second boot reads what the first one stored. TearDown closes the store before it gives up
 * the folder that holds it.
 */
#include "SaveFixture.h"

#include "engine/scene/Resources.h"
#include "game/data/CSVReader.h"
#include "game/data/TableDataManager.h"
#include "game/stage/StageManager.h"

#include <fstream>

namespace savetest {

void LoadTestTables() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    TempFolder root("save");
    std::filesystem::create_directories(root.path() / "StreamingAssets" / "Table");
    std::ofstream(root.path() / "StreamingAssets" / "Table" / "Table_Quest.csv", std::ios::binary) << kQuestTable;
    std::ofstream(root.path() / "StreamingAssets" / "Table" / "Table_Soldier.csv", std::ios::binary) << kSoldierTable;
    // The resource root is changed for this one load; the old one is put back before the temporary
    // folder object ends.
    std::filesystem::path oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(root.path());
    {
        engine::Scene scene;
        game::CSVReader::ResetForTests();
        game::CSVReader::instance()->readPath = game::CSVReader::ReadPath::Desktop;
        bool finished = false;
        game::TableDataManager::instance()->LoadGameTable([&] { finished = true; });
        EXPECT_TRUE(finished) << "test tables did not load";
    }
    game::CSVReader::ResetForTests();
    engine::Resources::SetRoot(oldRoot);
}

void SaveTest::SetUp() {
    LoadTestTables();
    folder_ = std::make_unique<TempFolder>("save");
    engine::Platform::SetDataDir(folder_->path());
    scene_ = std::make_unique<engine::Scene>();
    game::UserDataManager::ResetForTests();
}

void SaveTest::TearDown() {
    scene_.reset();
    game::UserDataManager::ResetForTests();
    engine::PreferenceStore::CloseDefault();
    engine::Platform::ResetDataDir();
    folder_.reset();
}

game::UserDataManager* SaveTest::Boot() {
    if (stagesShipped_ > 0) game::StageManager::instance()->stageList.resize(static_cast<size_t>(stagesShipped_));
    game::UserDataManager* m = Manager();
    m->Load([this] { ++loadCalls_; });
    return m;
}

game::UserDataManager* SaveTest::Restart() {
    scene_.reset();
    game::UserDataManager::ResetForTests();
    scene_ = std::make_unique<engine::Scene>();
    return Boot();
}

}  // namespace savetest
