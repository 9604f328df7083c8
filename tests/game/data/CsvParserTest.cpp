// The table scanner: line and field splitting against the defining patterns, cell clean-up
// and typing, and whole-file parsing.
#include "game/data/CsvParser.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

using game::CellText;
using game::CellValue;
using game::CsvParser;

namespace {

// The defining patterns, run by a regex engine, as the reference for the hand-made scans.
std::vector<std::string> RegexSplit(const std::string& text, const std::regex& re) {
    std::vector<std::string> out;
    size_t start = 0, pos = 0;
    std::smatch m;
    while (pos <= text.size()) {
        auto from = text.begin() + static_cast<std::ptrdiff_t>(pos);
        if (!std::regex_search(from, text.end(), m, re)) break;
        size_t at = pos + static_cast<size_t>(m.position(0));
        out.push_back(text.substr(start, at - start));
        start = pos = at + static_cast<size_t>(m.length(0));
    }
    out.push_back(text.substr(start));
    return out;
}

std::vector<std::string> Strings(const std::vector<std::string_view>& v) { return {v.begin(), v.end()}; }

std::string RandomText(std::mt19937& rng, const std::string& alphabet, int maxLen) {
    std::uniform_int_distribution<int> len(0, maxLen), pick(0, static_cast<int>(alphabet.size()) - 1);
    std::string s(static_cast<size_t>(len(rng)), ' ');
    for (char& c : s) c = alphabet[static_cast<size_t>(pick(rng))];
    return s;
}

}  // namespace

TEST(CsvSplit, LineBreaksFollowThePatternOrder) {
    struct Case { std::string text; std::vector<std::string> lines; };
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},  // LF CR, then LF
        {"a\r\n\rb", {"a", "", "b"}},
        {"a\n", {"a", ""}},
        {"", {""}},
        {"abc", {"abc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Strings(CsvParser::SplitLines(c.text)), c.lines) << testing::PrintToString(c.text);
}

TEST(CsvSplit, LineScanMatchesPatternOnRandomText) {
    const std::regex re("\r\n|\n\r|\n|\r");
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) {
        std::string t = RandomText(rng, "a\r\n", 12);
        ASSERT_EQ(Strings(CsvParser::SplitLines(t)), RegexSplit(t, re)) << testing::PrintToString(t);
    }
}

TEST(CsvSplit, FieldsSplitOnlyWhereEvenQuotesFollow) {
    struct Case { std::string line; std::vector<std::string> cells; };
    const Case cases[] = {
        {"1,\"a,b\",3", {"1", "\"a,b\"", "3"}},
        {"a,b,", {"a", "b", ""}},
        {",a", {"", "a"}},
        {"", {""}},
        {"x,\"y", {"x,\"y"}},          // an odd number of quotes after the comma keeps it
        {"a\",b,c", {"a\"", "b", "c"}},  // no quote after these commas: they split
        {"a,\"\"\"b,c\"\"\",d", {"a", "\"\"\"b,c\"\"\"", "d"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Strings(CsvParser::SplitFields(c.line)), c.cells) << c.line;
}

TEST(CsvSplit, FieldScanMatchesPatternOnRandomLines) {
    const std::regex re(",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))");
    std::mt19937 rng(11);
    for (int i = 0; i < 3000; ++i) {
        std::string line = RandomText(rng, "a,\", ", 14);
        ASSERT_EQ(Strings(CsvParser::SplitFields(line)), RegexSplit(line, re)) << line;
    }
}

TEST(CsvCell, CleanUpStripsQuotesAndBackslashes) {
    struct Case { std::string raw, clean; };
    const Case cases[] = {
        {"\"a,b\"", "a,b"},
        {"\"\"\"x\"\"\"", "x"},
        {"line\\nnext", "line\nnext"},
        {"c:\\path", "c:path"},
        {"\"\\n\"", "\n"},
        {"\\\"a\\\"", "\"a"},  // the inner quote survives: it was not at an end when trimmed
        {"\\\\n", "\n"},      // the second backslash and n make the line feed, the first is dropped
        {"\"\"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CsvParser::CleanCell(c.raw), c.clean) << c.raw;
}

TEST(CsvCell, TypingAndTextForm) {
    struct Case { std::string text; size_t kind; std::string textForm; };  // kind: 0 int, 1 float, 2 text
    const Case cases[] = {
        {"0012", 0, "12"},
        {"-7", 0, "-7"},
        {"+5", 0, "5"},
        {" 42 ", 0, "42"},
        {"2147483647", 0, "2147483647"},
        {"-2147483648", 0, "-2147483648"},
        {"2147483648", 1, "2147483648"},  // past the integer range it is a float
        {"3.0", 1, "3"},
        {"2.50", 1, "2.5"},
        {"0.1", 1, "0.1"},
        {".5", 1, "0.5"},
        {"5.", 1, "5"},
        {"1e3", 1, "1000"},
        {"-1.5E-2", 1, "-0.015"},
        {"1,000.5", 1, "1000.5"},  // thousands separators in the whole part
        {"1e", 2, "1e"},
        {",5", 2, ",5"},
        {"1.2.3", 2, "1.2.3"},
        {"1e40", 2, "1e40"},       // beyond float range stays text
        {"nan", 2, "nan"},
        {"inf", 2, "inf"},
        {"Infinity", 2, "Infinity"},
        {"Tank", 2, "Tank"},
        {"", 2, ""},
        {"- 5", 2, "- 5"},
        {"0x10", 2, "0x10"},
    };
    for (const Case& c : cases) {
        CellValue v = CsvParser::TypeCell(c.text);
        EXPECT_EQ(v.index(), c.kind) << c.text;
        EXPECT_EQ(CellText(v), c.textForm) << c.text;
    }
}

TEST(CsvParse, RowsColumnsAndStops) {
    {
        game::Table t = CsvParser::ParseData("X,Y,Z\n1,\"a,b\",3\n");
        ASSERT_EQ(t.rows.size(), 1u);
        const game::TableRow& r = t.rows[0];
        EXPECT_EQ(std::get<int32_t>(*r.Find("X")), 1);
        EXPECT_EQ(std::get<std::string>(*r.Find("Y")), "a,b");
        EXPECT_EQ(std::get<int32_t>(*r.Find("Z")), 3);
        EXPECT_EQ(r.line(), 2);
    }
    // A trailing line break changes nothing.
    EXPECT_EQ(CsvParser::ParseData("A\n1\n2").rows.size(), 2u);
    EXPECT_EQ(CsvParser::ParseData("A\n1\n2\r\n").rows.size(), 2u);
    // A blank line ends the table, even with rows after it; so does a leading comma.
    EXPECT_EQ(CsvParser::ParseData("A\n1\n\n3\n4").rows.size(), 1u);
    EXPECT_EQ(CsvParser::ParseData("A,B\n1,2\n,5\n6,7").rows.size(), 1u);
    // Only a header: empty table; no line at all: empty table without header.
    game::Table headerOnly = CsvParser::ParseData("A,B,C");
    EXPECT_TRUE(headerOnly.rows.empty());
    EXPECT_TRUE(CsvParser::ParseData("").rows.empty());
    EXPECT_TRUE(CsvParser::ParseData("A,B,C\n").rows.empty());
}

TEST(CsvParse, ShortLongAndRepeatedColumns) {
    game::Table t = CsvParser::ParseData("A,B,C\n1,2\n1,2,3,4\n");
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].KeyCount(), 2u);
    EXPECT_FALSE(t.rows[0].Has("C"));
    EXPECT_EQ(t.rows[1].cells().size(), 3u);  // the fourth cell has no column

    // A repeated name keeps its last occurrence; a short row falls back to the one it has.
    game::Table dup = CsvParser::ParseData("K,V,K\nfirst,1,last\nonly,2\n");
    ASSERT_EQ(dup.rows.size(), 2u);
    EXPECT_EQ(CellText(*dup.rows[0].Find("K")), "last");
    EXPECT_EQ(dup.rows[0].KeyCount(), 2u);
    EXPECT_EQ(CellText(*dup.rows[1].Find("K")), "only");

    // Header cells stand as written: quotes and blanks stay.
    game::Table raw = CsvParser::ParseData("\"Q\", S\n1,2\n");
    EXPECT_TRUE(raw.rows[0].Has("\"Q\""));
    EXPECT_TRUE(raw.rows[0].Has(" S"));
}
