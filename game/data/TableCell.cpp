#include "game/data/TableCell.h"

#include <charconv>

namespace game {

std::string CellText(const CellValue& cell) {
    if (auto* i = std::get_if<int32_t>(&cell)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&cell)) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, *f);  // shortest round-trip form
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
