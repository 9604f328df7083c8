/*
 * Checks a tab-separated translation table and collects its languages, ids and problems. The
 * header row is judged first, then each row against it, using the same splitting, byte-order-mark
 * and newline handling as the loader in StringsOlvenic. A problem is recorded and the check goes
 * on, except that a missing id column ends it after the header.
 */
#include "game/ui/LocalizationTable.h"

#include "engine/scene/Resources.h"
#include "game/ui/StringsOlvenic.h"
#include "game/ui/SystemLanguage.h"

#include <fmt/format.h>

#include <filesystem>

namespace game {
// Always returns at least one piece, so callers may read element 0: "a,,b" cut at ',' gives "a",
// "" and "b", and an empty text gives one empty piece.
std::vector<std::string> SplitTable(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + 1) out.push_back(s.substr(from, at - from));
    out.push_back(s.substr(from));
    return out;
}

std::string WithoutByteOrderMark(const std::string& text) { return text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text; }

LocalizationTableCheck CheckLocalizationTable(const std::string& raw) {
    LocalizationTableCheck c;
    const std::string text = WithoutByteOrderMark(raw);
    const std::vector<std::string> lines = SplitTable(text, '\r');
    const std::vector<std::string> header = SplitTable(lines[0], '\t');
    int idCol = -1;
    for (size_t i = 0; i < header.size(); ++i) {
        if (header[i] == "id") idCol = static_cast<int>(i);
        else if (LanguageFromName(header[i])) c.languages.push_back(header[i]);
        else c.problems.push_back(fmt::format("line 1: \"{}\" is neither \"id\" nor a language name", header[i]));
    }
    if (idCol < 0) c.problems.push_back("line 1: no \"id\" column");
    bool english = false;
    for (auto& l : c.languages) english = english || l == "English";
    if (!english) c.problems.push_back("line 1: no \"English\" column (the fallback of every other language)");
    if (idCol < 0) return c;
    for (size_t n = 1; n < lines.size(); ++n) {
        // Rows are cut at the carriage return, so with CR LF line ends the line feed stays at the
        // front of the next row and has to go before the id is read.
        const std::string line = StringsOlvenic::FormatKey(lines[n]);
        if (line.empty()) continue;  // the end of the file
        const std::vector<std::string> cells = SplitTable(line, '\t');
        const std::string id = static_cast<size_t>(idCol) < cells.size() ? cells[static_cast<size_t>(idCol)] : "";
        if (id.empty()) {
            c.problems.push_back(fmt::format("line {}: no id", n + 1));
            continue;
        }
        // A repeated id is reported, but its cells are still checked below.
        if (!c.ids.insert(id).second) c.problems.push_back(fmt::format("line {}: duplicate id \"{}\"", n + 1, id));
        // Covers short rows too: with three header columns and a row of two cells, column 2 is
        // reported as having no text.
        for (size_t col = 0; col < header.size(); ++col)
            if (static_cast<int>(col) != idCol && (col >= cells.size() || cells[col].empty()))
                c.problems.push_back(fmt::format("line {}: \"{}\" has no {} text", n + 1, id, header[col]));
    }
    return c;
}

const LocalizationTableCheck& ShippedLocalizationTable() {
    // Read again only when the content root (or the table's name) changes.
    static std::string readFrom;
    static LocalizationTableCheck shipped;
    const std::filesystem::path file =
        engine::Resources::Resolve("LocalString/" + StringsOlvenic::stringsResourceFileName, ".txt");
    if (file.string() != readFrom) {
        // Remembered before reading, so a missing file is not tried again on each call either.
        readFrom = file.string();
        auto text = engine::Resources::ReadText(file);
        // Without a table every keyword a text names is reported by that text.
        shipped = text ? CheckLocalizationTable(*text) : LocalizationTableCheck{};
    }
    return shipped;
}

}  // namespace game
