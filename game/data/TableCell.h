#pragma once
// One cell of a game table: a whole number, a float or a text, as the scanner typed it.
// Every consumer reads a cell through its text form (CellText), so a column that expects a
// whole number also takes a whole-valued float cell such as "2.0" (text form "2").
#include <cstdint>
#include <string>
#include <variant>

namespace game {

using CellValue = std::variant<int32_t, float, std::string>;

// Plain decimal for integers and whole-valued floats (never exponent notation), the
// shortest text that reads back to the same float otherwise, texts as they are.
std::string CellText(const CellValue& cell);

// "int", "float" or "text"; the table tool prints it.
const char* CellKind(const CellValue& cell);

}  // namespace game
