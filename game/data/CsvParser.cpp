#include "game/data/CsvParser.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Finds the next line break at or after `from`; returns its position and sets `len`.
size_t NextBreak(std::string_view text, size_t from, size_t& len) {
    const char* base = text.data();
    const size_t n = text.size();
    for (size_t i = from; i < n; ++i) {
        char c = base[i];
        if (c != '\n' && c != '\r') continue;
        char next = i + 1 < n ? base[i + 1] : '\0';
        len = (c == '\r' && next == '\n') || (c == '\n' && next == '\r') ? 2 : 1;
        return i;
    }
    len = 0;
    return std::string_view::npos;
}

}  // namespace

std::vector<std::string_view> CsvParser::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (;;) {
        size_t len = 0;
        size_t at = NextBreak(text, start, len);
        if (at == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, at - start));
        start = at + len;
    }
}

void CsvParser::SplitFields(std::string_view line, std::vector<std::string_view>& out) {
    out.clear();
    // A comma splits when the quotes after it are even in number, that is when the quotes
    // before it have the same parity as all quotes of the line.
    size_t totalQuotes = 0;
    for (char c : line) totalQuotes += c == '"';
    const size_t wantParity = totalQuotes & 1;
    size_t seen = 0, start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            ++seen;
        } else if (c == ',' && (seen & 1) == wantParity) {
            out.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(line.substr(start));
}

std::vector<std::string_view> CsvParser::SplitFields(std::string_view line) {
    std::vector<std::string_view> out;
    SplitFields(line, out);
    return out;
}

std::string CsvParser::CleanCell(std::string_view raw) {
    auto trimQuotes = [](std::string_view s) {
        size_t b = 0, e = s.size();
        while (b < e && s[b] == '"') ++b;
        while (e > b && s[e - 1] == '"') --e;
        return s.substr(b, e - b);
    };
    std::string_view s = trimQuotes(raw);
    if (s.find('\\') == std::string_view::npos) return std::string(s);  // the usual cell
    std::string withBreaks;
    withBreaks.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            withBreaks.push_back('\n');
            ++i;
        } else {
            withBreaks.push_back(s[i]);
        }
    }
    std::string_view again = trimQuotes(withBreaks);
    std::string out;
    out.reserve(again.size());
    for (char c : again)
        if (c != '\\') out.push_back(c);
    return out;
}

bool CsvParser::ParseInt(std::string_view text, int32_t& out) {
    size_t b = 0, e = text.size();
    while (b < e && IsSpace(text[b])) ++b;
    while (e > b && IsSpace(text[e - 1])) --e;
    if (b == e) return false;
    bool negative = false;
    if (text[b] == '+' || text[b] == '-') {
        negative = text[b] == '-';
        ++b;
    }
    if (b == e) return false;
    int64_t value = 0;
    for (size_t i = b; i < e; ++i) {
        if (!IsDigit(text[i])) return false;
        value = value * 10 + (text[i] - '0');
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return false;
    out = static_cast<int32_t>(value);
    return true;
}

bool CsvParser::ParseFloat(std::string_view text, float& out) {
    size_t i = 0, e = text.size();
    while (i < e && IsSpace(text[i])) ++i;
    while (e > i && IsSpace(text[e - 1])) --e;
    if (i == e) return false;
    // The number again without blanks and group separators, in the form from_chars reads
    // (it takes no '+' and no separators, and would take "inf" and "nan", which we refuse).
    std::string num;
    if (text[i] == '+' || text[i] == '-') {
        if (text[i] == '-') num.push_back('-');
        ++i;
    }
    bool digits = false;
    for (; i < e; ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            digits = true;
            num.push_back(c);
        } else if (c != ',' || !digits) {  // a group separator counts after the first digit
            break;
        }
    }
    if (i < e && text[i] == '.') {
        num.push_back('.');
        for (++i; i < e && IsDigit(text[i]); ++i) {
            digits = true;
            num.push_back(text[i]);
        }
    }
    if (!digits) return false;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        char sign = 0;
        if (j < e && (text[j] == '+' || text[j] == '-')) sign = text[j++];
        if (j < e && IsDigit(text[j])) {  // without digits the 'e' is left over and fails below
            num.push_back('e');
            if (sign) num.push_back(sign);
            while (j < e && IsDigit(text[j])) num.push_back(text[j++]);
            i = j;
        }
    }
    if (i != e) return false;
    float v = 0;
    auto r = std::from_chars(num.data(), num.data() + num.size(), v, std::chars_format::general);
    // Out of range (overflow or underflow) is no table number: the cell stays text.
    if (r.ec != std::errc() || r.ptr != num.data() + num.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

CellValue CsvParser::TypeCell(std::string text) {
    int32_t i = 0;
    if (ParseInt(text, i)) return i;
    float f = 0;
    if (ParseFloat(text, f)) return f;
    return CellValue(std::move(text));
}

Table CsvParser::ParseData(std::string_view text) {
    Table table;
    size_t len = 0;
    size_t firstBreak = NextBreak(text, 0, len);
    if (firstBreak == std::string_view::npos) return table;  // fewer than two lines
    std::vector<std::string_view> fields;
    SplitFields(text.substr(0, firstBreak), fields);
    table.header = std::make_shared<TableHeader>(std::vector<std::string>(fields.begin(), fields.end()));
    const size_t columns = table.header->names().size();

    size_t start = firstBreak + len;
    int lineNo = 2;
    for (;;) {
        size_t at = NextBreak(text, start, len);
        std::string_view line = at == std::string_view::npos ? text.substr(start) : text.substr(start, at - start);
        SplitFields(line, fields);
        if (fields[0].empty()) break;  // an empty line or a leading comma ends the table
        std::vector<CellValue> cells;
        std::vector<std::pair<int, std::string>> written;
        const size_t count = std::min(columns, fields.size());
        cells.reserve(count);
        for (size_t j = 0; j < count; ++j) {
            std::string clean = CleanCell(fields[j]);
            cells.push_back(TypeCell(clean));
            // A number whose text form differs from the file's ("2.50", "1e3") keeps the
            // file's text, so an error can quote the cell as written.
            if (!std::holds_alternative<std::string>(cells.back()) && CellText(cells.back()) != clean)
                written.emplace_back(static_cast<int>(j), std::move(clean));
        }
        table.rows.emplace_back(table.header, std::move(cells), lineNo, std::move(written));
        if (at == std::string_view::npos) break;
        start = at + len;
        ++lineNo;
    }
    return table;
}

}  // namespace game
