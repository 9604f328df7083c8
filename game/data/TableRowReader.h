#pragma once
// Converts the cells of one table row into a record's fields by the column rules:
//   integer  32-bit decimal (a whole-valued float cell such as 2.0 passes: its text is "2")
//   float    32-bit decimal, '.' as decimal point
//   enum     the member name (exact case) or the member's number
//   text     the cell's text unchanged
//   flag     an integer; true exactly when it is 1
// A cell that does not convert, or a column the row lacks, is a data error: the first one
// is kept with the file, line, column and cell text, and the row must not be used.
#include "engine/scene/EnumNames.h"
#include "game/data/Table.h"

#include <string>

namespace game {

class TableRowReader {
public:
    TableRowReader(std::string file, const TableRow& row) : file_(std::move(file)), row_(row) {}

    void Int(const char* column, int& out);
    void Float(const char* column, float& out);
    void Text(const char* column, std::string& out);
    void Flag(const char* column, bool& out);
    template <class E>
    void Enum(const char* column, E& out) {
        std::string text;
        if (!CellTextOf(column, text)) return;
        if (auto v = engine::ParseEnum<E>(text)) out = *v;
        else Fail(column, text, "a member name or number");
    }
    // An integer column that holds an enumeration's number (names are not accepted).
    template <class E>
    void EnumNumber(const char* column, E& out) {
        int v = 0;
        Int(column, v);
        if (ok()) out = static_cast<E>(v);
    }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    bool CellTextOf(const char* column, std::string& text);
    void Fail(const char* column, const std::string& text, const char* expected);

    std::string file_;
    const TableRow& row_;
    std::string error_;
};

}  // namespace game
