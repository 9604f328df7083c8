/*
 * Loads one table through the game's own CSVReader and prints each row as a JSON object. The
 * reader hands its result to a callback that moves it into a local pointer, and a pointer still
 * null afterwards is how a failed read is noticed.
 */
#include "app/ToolTable.h"

#include "engine/scene/Scene.h"
#include "game/data/CSVReader.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <string>

namespace app {

namespace {

nlohmann::ordered_json CellJson(const game::CellValue& cell) {
    if (auto* i = std::get_if<int32_t>(&cell)) return *i;
    // Through the shortest text form, so 0.1 prints as 0.1 and not as the float's binary value.
    if (std::holds_alternative<float>(cell)) return std::stod(game::CellText(cell));
    return std::get<std::string>(cell);
}

}  // namespace

int RunToolTable(const std::string& name, std::ostream& out, std::ostream& err) {
    engine::Scene scene;  // the reader is a scene object; no window is involved
    game::CSVReader* reader = game::CSVReader::instance();
    if (!reader) {
        err << "error: no table reader\n";
        return 1;
    }
    reader->readPath = game::CSVReader::ReadPath::Desktop;
    // Both "Item" and "Table/Item" lead to "Table/Item".
    const std::string file = name.rfind("Table/", 0) == 0 ? name : "Table/" + name;
    std::shared_ptr<const game::Table> table;
    // The lambda captures table by reference, and the check below relies on it having run before
    // ReadNew returns.
    reader->ReadNew(file, [&](std::shared_ptr<const game::Table> t) { table = std::move(t); });
    if (!table) {
        err << "error: cannot read " << game::CSVReader::FullPath(file).string() << "\n";
        return 1;
    }
    for (const game::TableRow& row : table->rows) {
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        // A column with no cell in this row is left out of its object rather than printed as null.
        for (const std::string& key : row.header().keys())
            if (const game::CellValue* cell = row.Find(key)) line[key] = CellJson(*cell);
        // Invalid UTF-8 in a cell is replaced, so one bad text does not throw and cut the output
        // short.
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    }
    return 0;
}

int RunToolTable(const std::string& name) { return RunToolTable(name, std::cout, std::cerr); }

}  // namespace app
