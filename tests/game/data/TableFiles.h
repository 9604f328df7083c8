#pragma once
// A throw-away content root with a StreamingAssets/Table folder, and a scene for the reader
// to live in. Restores the real content root when done.
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/data/CSVReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tablefiles {

class TableFilesTest : public testing::Test {
protected:
    void SetUp() override {
        oldRoot_ = engine::Resources::Root();
        root_ = std::filesystem::temp_directory_path() /
                ("tank_tables_" + std::to_string(::getpid()) + "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "StreamingAssets" / "Table");
        engine::Resources::SetRoot(root_);
        game::CSVReader::ResetForTests();
    }
    void TearDown() override {
        engine::Resources::SetRoot(oldRoot_);
        game::CSVReader::ResetForTests();
        std::filesystem::remove_all(root_);
    }
    // Writes <root>/StreamingAssets/<name>.csv, e.g. Write("Table/Table_Quest", "...").
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream out(root_ / "StreamingAssets" / (name + ".csv"), std::ios::binary);
        out << bytes;
    }
    std::filesystem::path root_, oldRoot_;
    engine::Scene scene_;
};

}  // namespace tablefiles
