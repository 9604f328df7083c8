// Fuzz target for the table scanner and the table records: any bytes decode and parse
// without faults, the results keep the scanner's promises (splits rejoin to their input,
// no row wider than the header, every typed cell reads back to itself through its text
// form), and every row converts into each of the ten table records or fails with an error
// that names the file and line.
#include "game/data/BuildData.h"
#include "game/data/CsvParser.h"
#include "game/data/DropItemBoxTableData.h"
#include "game/data/EnemyData.h"
#include "game/data/FactoryUpgradeData.h"
#include "game/data/QuestData.h"
#include "game/data/RadarUpgradeData.h"
#include "game/data/ShopTableData.h"
#include "game/data/SoldierBoxTableData.h"
#include "game/data/SoldierTableData.h"
#include "game/data/TableTextDecoder.h"
#include "game/data/TankLevelData.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

template <class R>
void ConvertRow(const game::TableRow& row) {
    R record;
    game::TableRowReader reader("Table/Fuzz.csv", row);
    R::Read(reader, record);
    if (!reader.ok()) {
        const std::string& e = reader.error();
        Check(e.find("Table/Fuzz.csv") != std::string::npos);
        Check(e.find(std::to_string(row.line())) != std::string::npos);
    }
}

void CheckSplits(const std::string& text) {
    std::vector<std::string_view> lines = game::CsvParser::SplitLines(text);
    size_t total = 0;
    for (std::string_view l : lines) total += l.size();
    Check(total <= text.size());
    for (std::string_view line : lines) {
        std::vector<std::string_view> fields = game::CsvParser::SplitFields(line);
        std::string joined;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i) joined.push_back(',');
            joined.append(fields[i]);
        }
        Check(joined == line);
    }
}

void CheckCell(const game::CellValue& cell) {
    if (cell.index() == 2) return;
    // A number's text form types back to the same kind and value.
    game::CellValue again = game::CsvParser::TypeCell(game::CellText(cell));
    if (cell.index() == 0) {
        Check(again == cell);
        return;
    }
    // A whole float may come back as an integer (3.0 reads "3"); the value holds.
    float a = 0, b = 0;
    Check(again.index() != 2);
    Check(game::CsvParser::ParseFloat(game::CellText(cell), a) && game::CsvParser::ParseFloat(game::CellText(again), b));
    Check(a == b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string text = game::TableTextDecoder::Decode(bytes);
    CheckSplits(text);

    game::Table table = game::CsvParser::ParseData(text);
    for (const game::TableRow& row : table.rows) {
        Check(row.header().names().size() >= row.cells().size());
        Check(!row.cells().empty());
        for (const game::CellValue& cell : row.cells()) CheckCell(cell);
        ConvertRow<game::EnemyData>(row);
        ConvertRow<game::FactoryUpgradeData>(row);
        ConvertRow<game::RadarUpgradeData>(row);
        ConvertRow<game::QuestData>(row);
        ConvertRow<game::BuildData>(row);
        ConvertRow<game::SoldierTableData>(row);
        ConvertRow<game::SoldierBoxTableData>(row);
        ConvertRow<game::ShopTableData>(row);
        ConvertRow<game::TankLevelData>(row);
        ConvertRow<game::DropItemBoxTableData>(row);
    }
    return 0;
}
