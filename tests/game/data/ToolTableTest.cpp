// `tankyard tool table NAME`: typed JSON lines, and a clear failure for a missing table.
#include "app/ToolTable.h"

#include "TableFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using ToolTable = tablefiles::TableFilesTest;

TEST_F(ToolTable, PrintsTypedRowsInHeaderOrder) {
    Write("Table/Table_T", "Id,Rate,Name,Id\n7,0.1,\"a,b\",8\n9,3.0,x\n");
    std::ostringstream out, err;
    ASSERT_EQ(app::RunToolTable("Table_T", out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "{\"Id\":8,\"Rate\":0.1,\"Name\":\"a,b\"}\n{\"Id\":9,\"Rate\":3.0,\"Name\":\"x\"}\n");
    // Each line is a JSON object; floats stay floats, whole numbers stay integers.
    std::istringstream lines(out.str());
    std::string line;
    std::getline(lines, line);
    auto j = nlohmann::json::parse(line);
    EXPECT_TRUE(j["Id"].is_number_integer());
    EXPECT_TRUE(j["Rate"].is_number_float());
    EXPECT_TRUE(j["Name"].is_string());
}

TEST_F(ToolTable, MissingTableFails) {
    std::ostringstream out, err;
    EXPECT_EQ(app::RunToolTable("Table_Nope", out, err), 1);
    EXPECT_TRUE(out.str().empty());
    EXPECT_NE(err.str().find("Table_Nope.csv"), std::string::npos);
}
