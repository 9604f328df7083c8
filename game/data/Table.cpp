/*
 * Implements column lookup by name over cells stored by position, with the header resolving a name
 * to positions and the row checking which of them it has.
 */
#include "game/data/Table.h"

namespace game {

TableHeader::TableHeader(std::vector<std::string> names) : names_(std::move(names)) {
    for (int i = 0; i < static_cast<int>(names_.size()); ++i) {
        auto [it, inserted] = positions_.try_emplace(names_[i]);
        if (inserted) keys_.push_back(names_[i]);
        // Inserting at the front puts the last occurrence first: names A, B, A give A the
        // positions 2, 0, and Find falls back to 0 in a row of two cells.
        it->second.insert(it->second.begin(), i);
    }
}

const std::vector<int>* TableHeader::Positions(std::string_view name) const {
    auto it = positions_.find(name);
    return it == positions_.end() ? nullptr : &it->second;
}

const CellValue* TableRow::Find(std::string_view column) const {
    if (!header_) return nullptr;
    const std::vector<int>* pos = header_->Positions(column);
    if (!pos) return nullptr;
    for (int p : *pos)
        if (p < static_cast<int>(cells_.size())) return &cells_[p];
    return nullptr;
}

std::string TableRow::WrittenText(std::string_view column) const {
    const CellValue* cell = Find(column);
    if (!cell) return {};
    // Find returns a pointer into cells_, so the subtraction yields the cell's position.
    const int at = static_cast<int>(cell - cells_.data());
    for (const auto& [p, text] : written_)
        if (p == at) return text;
    return CellText(*cell);
}

size_t TableRow::KeyCount() const {
    if (!header_) return 0;
    size_t n = 0;
    for (const std::string& k : header_->keys())
        if (Find(k)) ++n;
    return n;
}

}  // namespace game
