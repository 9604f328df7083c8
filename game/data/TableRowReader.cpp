/*
 * Each typed read gets the cell text through CellTextOf, parses it and writes the output only on
 * success. The first error turns later reads into no-ops, so a caller can read a whole row and
 * test ok() once at the end.
 */
#include "game/data/TableRowReader.h"

#include "game/data/CsvParser.h"

#include <fmt/format.h>

namespace game {

bool TableRowReader::CellTextOf(const char* column, std::string& text) {
    if (!ok()) return false;  // keep the first error only
    const CellValue* cell = row_.Find(column);
    if (!cell) {
        error_ = fmt::format("{} line {}, column {}: missing column", file_, row_.line(), column);
        return false;
    }
    text = CellText(*cell);
    return true;
}

// Overwrites error_ without a check; the first error survives because callers come here only while
// ok() holds.
void TableRowReader::Fail(const char* column, const char* expected) {
    error_ = fmt::format("{} line {}, column {}: cell \"{}\" is not {}", file_, row_.line(), column,
                         row_.WrittenText(column), expected);
}

void TableRowReader::Int(const char* column, int& out) {
    std::string text;
    if (!CellTextOf(column, text)) return;
    int32_t v = 0;
    if (CsvParser::ParseInt(text, v)) out = v;
    else Fail(column, "an integer");
}

void TableRowReader::Float(const char* column, float& out) {
    std::string text;
    if (!CellTextOf(column, text)) return;
    float v = 0;
    if (CsvParser::ParseFloat(text, v)) out = v;
    else Fail(column, "a number");
}

void TableRowReader::Text(const char* column, std::string& out) {
    std::string text;
    if (CellTextOf(column, text)) out = std::move(text);
}

// A 0 or a 2 gives false without an error. The ok() test keeps a failed read from overwriting out
// with false.
void TableRowReader::Flag(const char* column, bool& out) {
    int v = 0;
    Int(column, v);
    if (ok()) out = v == 1;
}

}  // namespace game
