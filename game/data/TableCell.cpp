#include "game/data/TableCell.h"

#include <charconv>
#include <cmath>

namespace game {

std::string CellText(const CellValue& cell) {
    if (auto* i = std::get_if<int32_t>(&cell)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&cell)) {
        // Whole values in plain digits ("100000", never "1e+05"), so an integer column
        // takes them; everything else in the shortest form that reads back the same.
        char buf[64];
        const bool whole = std::isfinite(*f) && *f == std::trunc(*f);
        auto r = whole ? std::to_chars(buf, buf + sizeof buf, *f, std::chars_format::fixed)
                       : std::to_chars(buf, buf + sizeof buf, *f);
        return std::string(buf, r.ptr);
    }
    return std::get<std::string>(cell);
}

const char* CellKind(const CellValue& cell) {
    switch (cell.index()) {
        case 0: return "int";
        case 1: return "float";
        default: return "text";
    }
}

}  // namespace game
