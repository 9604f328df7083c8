#pragma once
// PARALLEL-STUB: the owner replaces this file.
// The localization controller: a tab-separated translation table, one column per language.
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

class StringsOlvenic : public engine::Component {
public:
    static std::string Get(const std::string& keyword);
    // The language the player picked in the settings ("English", "Korean", ...): remembered,
    // the table reloaded and the texts on screen localized again.
    static void SelectLanguage(const std::string& language);
    static std::string SelectedLanguage();
    // The languages the shipped table has a column for, in table order.
    static std::vector<std::string> ShippedLanguages();
};

}  // namespace game
