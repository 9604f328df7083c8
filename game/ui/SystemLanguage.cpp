/*
 * Converts between a language's enum value, its name and its two-letter locale code by scanning
 * one constant table from the top. All four functions read that table alone, so a new language
 * needs one row here and one enumerator in the header. Misses differ by direction: a name without
 * a row gives nullopt, while a code or an enum value without a row ends as Unknown.
 */
#include "game/ui/SystemLanguage.h"

#include <array>

namespace game {
namespace {

struct Entry {
    SystemLanguage language;
    const char* name;
    const char* code;  // ISO 639-1, as the locale variables give it
};

// Rows follow the enum's order, and LanguageNames hands them out in that order. Several rows have
// an empty code, which means that no locale code leads to them.
constexpr std::array kLanguages = {
    Entry{SystemLanguage::Afrikaans, "Afrikaans", "af"}, Entry{SystemLanguage::Arabic, "Arabic", "ar"},
    Entry{SystemLanguage::Basque, "Basque", "eu"}, Entry{SystemLanguage::Belarusian, "Belarusian", "be"},
    Entry{SystemLanguage::Bulgarian, "Bulgarian", "bg"}, Entry{SystemLanguage::Catalan, "Catalan", "ca"},
    Entry{SystemLanguage::Chinese, "Chinese", ""}, Entry{SystemLanguage::Czech, "Czech", "cs"},
    Entry{SystemLanguage::Danish, "Danish", "da"}, Entry{SystemLanguage::Dutch, "Dutch", "nl"},
    Entry{SystemLanguage::English, "English", "en"}, Entry{SystemLanguage::Estonian, "Estonian", "et"},
    Entry{SystemLanguage::Faroese, "Faroese", "fo"}, Entry{SystemLanguage::Finnish, "Finnish", "fi"},
    Entry{SystemLanguage::French, "French", "fr"}, Entry{SystemLanguage::German, "German", "de"},
    Entry{SystemLanguage::Greek, "Greek", "el"}, Entry{SystemLanguage::Hebrew, "Hebrew", "he"},
    Entry{SystemLanguage::Hungarian, "Hungarian", "hu"}, Entry{SystemLanguage::Icelandic, "Icelandic", "is"},
    Entry{SystemLanguage::Indonesian, "Indonesian", "id"}, Entry{SystemLanguage::Italian, "Italian", "it"},
    Entry{SystemLanguage::Japanese, "Japanese", "ja"}, Entry{SystemLanguage::Korean, "Korean", "ko"},
    Entry{SystemLanguage::Latvian, "Latvian", "lv"}, Entry{SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    Entry{SystemLanguage::Norwegian, "Norwegian", "no"}, Entry{SystemLanguage::Polish, "Polish", "pl"},
    Entry{SystemLanguage::Portuguese, "Portuguese", "pt"}, Entry{SystemLanguage::Romanian, "Romanian", "ro"},
    Entry{SystemLanguage::Russian, "Russian", "ru"}, Entry{SystemLanguage::SerboCroatian, "SerboCroatian", "sh"},
    Entry{SystemLanguage::Slovak, "Slovak", "sk"}, Entry{SystemLanguage::Slovenian, "Slovenian", "sl"},
    Entry{SystemLanguage::Spanish, "Spanish", "es"}, Entry{SystemLanguage::Swedish, "Swedish", "sv"},
    Entry{SystemLanguage::Thai, "Thai", "th"}, Entry{SystemLanguage::Turkish, "Turkish", "tr"},
    Entry{SystemLanguage::Ukrainian, "Ukrainian", "uk"}, Entry{SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    // A Chinese locale says simplified unless it names Taiwan or Hong Kong; the code alone
    // cannot tell, and the mainland's script is the common case.
    Entry{SystemLanguage::ChineseSimplified, "ChineseSimplified", "zh"},
    Entry{SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    Entry{SystemLanguage::Unknown, "Unknown", ""},
};

}  // namespace

std::string LanguageName(SystemLanguage language) {
    for (const Entry& e : kLanguages)
        if (e.language == language) return e.name;
    // Reached only by a value with no row, such as an integer cast to the enum.
    return "Unknown";
}

// The match is exact and case-sensitive: "Korean" is found, "korean" gives nullopt. "Unknown" has
// a row too, so it yields SystemLanguage::Unknown and not nullopt.
std::optional<SystemLanguage> LanguageFromName(std::string_view name) {
    for (const Entry& e : kLanguages)
        if (name == e.name) return e.language;
    return std::nullopt;
}

SystemLanguage LanguageFromCode(std::string_view code) {
    // Without this test an empty code would equal the first empty code in the table and come back
    // as Chinese.
    if (code.empty()) return SystemLanguage::Unknown;
    // Compares the whole code, so the caller must cut off any region first: "ko" matches, "ko_KR"
    // ends as Unknown.
    for (const Entry& e : kLanguages)
        if (code == e.code) return e.language;
    return SystemLanguage::Unknown;
}

const std::vector<std::string>& LanguageNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The list includes "Unknown" as its last name.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Entry& e : kLanguages) v.emplace_back(e.name);
        return v;
    }();
    return names;
}

}  // namespace game
