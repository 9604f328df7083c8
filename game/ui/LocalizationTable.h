#pragma once
// The shipped translation table as the content check sees it: what a player would meet as
// "<err-localization>" or an untranslated text, found before the game ships.
#include <set>
#include <string>
#include <vector>

namespace game {

struct LocalizationTableCheck {
    std::vector<std::string> languages;  // header columns other than "id"
    std::set<std::string> ids;
    std::vector<std::string> problems;   // one sentence each, with the line number
};

// The table's text cut at every `sep` (carriage returns, then tabs), empty pieces kept.
std::vector<std::string> SplitTable(const std::string& text, char sep);
// Without the byte-order mark a spreadsheet's export may put first.
std::string WithoutByteOrderMark(const std::string& text);

// Every row needs an id and a cell in every language column; ids are unique.
LocalizationTableCheck CheckLocalizationTable(const std::string& text);
// The shipped table (LocalString/Strings) of the current content root, read once; nothing
// (no ids, no problems) when the file is missing.
const LocalizationTableCheck& ShippedLocalizationTable();

}  // namespace game
