#pragma once
// The table text scanner: splits a decoded file into lines and cells, cleans and types the
// cells. Hand-made single-pass scans with exactly the results of the two patterns the
// table format is defined by:
//   line break       CR LF, LF CR, LF or CR, tried in that order at each position
//                    (so CR LF and LF CR are one break each, CR CR is two);
//   field separator  ,(?=(?:[^"]*"[^"]*")*(?![^"]*"))  - a comma splits only when the
//                    number of double quotes after it, up to the end of the line, is even.
#include "game/data/Table.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class CsvParser {
public:
    // The whole table of a file's text; never fails, possibly empty.
    static Table ParseData(std::string_view text);

    // The pieces between line breaks; a text ending in a break ends with an empty piece.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    // The pieces between field separators; an empty line gives one empty piece.
    static std::vector<std::string_view> SplitFields(std::string_view line);
    static void SplitFields(std::string_view line, std::vector<std::string_view>& out);

    // Strips the surrounding quotes, turns backslash-n into a line feed, strips quotes
    // again and drops every other backslash.
    static std::string CleanCell(std::string_view raw);
    // A whole 32-bit number, else a decimal float, else the text itself.
    static CellValue TypeCell(std::string text);

    // The number rules used for typing, also used by consumers converting a cell's text.
    // Integer: optional white space, optional sign, decimal digits, no overflow.
    static bool ParseInt(std::string_view text, int32_t& out);
    // Float: optional white space and sign, digits with ',' group separators in the whole
    // part, '.' as decimal point, optional exponent; finite values only.
    static bool ParseFloat(std::string_view text, float& out);
};

}  // namespace game
