#pragma once
// A parsed game table: the header's column names and the rows in file order.
//
// A row behaves as a map from column name to cell. Cells are stored by position and the
// header is shared, so a 10 MB table does not carry one map per row. A name that occurs
// twice in the header answers with the value of its last occurrence that the row has; a
// short row simply lacks its missing columns.
#include "game/data/TableCell.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

class TableHeader {
public:
    explicit TableHeader(std::vector<std::string> names);
    const std::vector<std::string>& names() const { return names_; }
    // Positions of the column name, last occurrence first; null for an unknown name.
    const std::vector<int>* Positions(std::string_view name) const;
    // The distinct names in the order of their first occurrence.
    const std::vector<std::string>& keys() const { return keys_; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::string> names_;
    std::vector<std::string> keys_;
    std::unordered_map<std::string, std::vector<int>, Hash, std::equal_to<>> positions_;
};

class TableRow {
public:
    TableRow(std::shared_ptr<const TableHeader> header, std::vector<CellValue> cells, int line,
             std::vector<std::pair<int, std::string>> written = {})
        : header_(std::move(header)), cells_(std::move(cells)), line_(line), written_(std::move(written)) {}

    // The cell under the column name, or null when the row has no such key.
    const CellValue* Find(std::string_view column) const;
    // The cell's text as the file has it (for error messages); CellText when they agree.
    std::string WrittenText(std::string_view column) const;
    bool Has(std::string_view column) const { return Find(column) != nullptr; }
    // Number of keys the row has.
    size_t KeyCount() const;
    // Line of the file the row came from (the header is line 1).
    int line() const { return line_; }
    const std::vector<CellValue>& cells() const { return cells_; }
    const TableHeader& header() const { return *header_; }

private:
    std::shared_ptr<const TableHeader> header_;
    std::vector<CellValue> cells_;  // by column position, no more than the header has
    int line_ = 0;
    // (position, text) of the few number cells whose file text differs from CellText.
    std::vector<std::pair<int, std::string>> written_;
};

struct Table {
    std::shared_ptr<const TableHeader> header;  // null for a table without header line
    std::vector<TableRow> rows;
};

}  // namespace game
