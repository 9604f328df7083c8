#pragma once
// Converts the cells of one table row into a record's fields by the column rules:
//   integer  32-bit decimal (a whole-valued float cell such as 2.0 passes: its text is "2")
//   float    32-bit decimal, '.' as decimal point
//   enum     the member name (exact case) or the number of a member
//   text     the cell's text unchanged
//   flag     an integer; true exactly when it is 1
// A cell that does not convert, or a column the row lacks, is a data error: the first one
// is kept with the file, line, column and cell text, and the row must not be used.
#include "engine/scene/EnumNames.h"
#include "game/data/CsvParser.h"
#include "game/data/Table.h"

#include <cstdint>

#include <string>

namespace game {

class TableRowReader {
public:
    TableRowReader(std::string file, const TableRow& row) : file_(std::move(file)), row_(row) {}

    void Int(const char* column, int& out);
    void Float(const char* column, float& out);
    void Text(const char* column, std::string& out);
    void Flag(const char* column, bool& out);
    // A member's name, or the number of a member (a number no member has is refused).
    template <class E>
    void Enum(const char* column, E& out) {
        std::string text;
        if (!CellTextOf(column, text)) return;
        if constexpr (engine::EnumNames<E>::defined) {
            for (auto& [name, value] : engine::EnumNames<E>::items)
                if (text == name) {
                    out = static_cast<E>(value);
                    return;
                }
        }
        int32_t number = 0;
        if (!CsvParser::ParseInt(text, number)) return Fail(column, "a member name or number");
        if (!IsMember<E>(number)) return Fail(column, "the number of a member");
        out = static_cast<E>(number);
    }
    // An integer column that holds an enumeration's number (names are not accepted).
    template <class E>
    void EnumNumber(const char* column, E& out) {
        int v = 0;
        Int(column, v);
        if (!ok()) return;
        if (!IsMember<E>(v)) return Fail(column, "the number of a member");
        out = static_cast<E>(v);
    }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    template <class E>
    static bool IsMember(int32_t number) {
        if constexpr (engine::EnumNames<E>::defined) {
            for (auto& [name, value] : engine::EnumNames<E>::items)
                if (value == number) return true;
            return false;
        } else {
            return true;
        }
    }
    bool CellTextOf(const char* column, std::string& text);
    // The error quotes the cell as the file has it.
    void Fail(const char* column, const char* expected);

    std::string file_;
    const TableRow& row_;
    std::string error_;
};

}  // namespace game
