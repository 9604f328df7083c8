#pragma once
// The languages a device can report, spelled as the translation table's header names them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Unknown
};

std::string LanguageName(SystemLanguage language);
std::optional<SystemLanguage> LanguageFromName(std::string_view name);
// From a two-letter locale code ("ko", "en"); Unknown for codes no language has.
SystemLanguage LanguageFromCode(std::string_view code);
// Every name, in the order above (for the table's typo warning).
const std::vector<std::string>& LanguageNames();

}  // namespace game
