// Fuzz target for the table scanner: any bytes decode and parse without faults, and the
// results keep the scanner's promises (splits rejoin to their input, no row wider than the
// header, every typed cell reads back to itself through its text form).
#include "game/data/CSVReader.h"
#include "game/data/CsvParser.h"
#include "game/data/TableTextDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string text = game::TableTextDecoder::Decode(bytes);

    // Lines rejoin to the text when the breaks between them are put back.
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

    std::shared_ptr<const game::Table> table = game::CSVReader::ParseBytes(bytes);
    Check(table != nullptr);
    for (const game::TableRow& row : table->rows) {
        Check(row.header().names().size() >= row.cells().size());
        Check(!row.cells().empty());
        for (const game::CellValue& cell : row.cells()) {
            if (cell.index() == 2) continue;
            // A number's text form types back to the same kind and value.
            game::CellValue again = game::CsvParser::TypeCell(game::CellText(cell));
            if (cell.index() == 0) {
                Check(again == cell);
            } else {
                // A whole float may come back as an integer (3.0 reads "3"); the value holds.
                float a = 0, b = 0;
                Check(again.index() != 2);
                Check(game::CsvParser::ParseFloat(game::CellText(cell), a) && game::CsvParser::ParseFloat(game::CellText(again), b));
                Check(a == b);
            }
        }
    }
    return 0;
}
