#pragma once
// The localization controller: a tab-separated translation table, one column per language,
// read from the text resource "LocalString/<name>". Look-ups answer the chosen language's
// column; the player's choice in the settings is remembered and applied at start.
#include "engine/scene/Component.h"
#include "game/ui/SystemLanguage.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

class StringsOlvenic : public engine::Component {
public:
    static constexpr const char* kErrorText = "<err-localization>";
    // The preference the settings' language choice is kept under.
    static constexpr const char* kLanguageKey = "Language";

    static inline std::string stringsResourceFileName = "Strings";

    bool overrideDeviceLanguage = false;
    SystemLanguage languageOverride = SystemLanguage::Arabic;
    std::vector<SystemLanguage> capslockBlackList;
    bool unifyChineseLanguages = false;
    int idIdx = -1;
    int translationIdx = -1;
    bool isChina = false;

    // The live controller; found in the scene or created ("LocalizationController (generated)").
    static StringsOlvenic* Instance();
    static std::map<std::string, std::string>& translations();
    const std::vector<SystemLanguage>& CapslockBlackList() const { return capslockBlackList; }

    static std::string Get(const std::string& keyword);
    static void ParseStringsFile(SystemLanguage selectLanguage, bool isChina, const std::string& resourceFileName);
    // The table's text, parsed into `translations` for the language the fields choose.
    void ParseText(const std::string& text);

    static SystemLanguage UnifyChineseLanguageDesignations(SystemLanguage language);
    static std::string FormatKey(const std::string& rawKey);
    static bool CheckIfEnglish();
    static bool CheckIfNotCapsLockText();
    // The device's language: the setting "language" (a name such as "Korean" or a locale
    // code), else the locale of the environment; English when neither names a language.
    static SystemLanguage DeviceLanguage();

    // The language the player picked in the settings ("English", "Korean", ...): remembered,
    // the table reloaded and the texts on screen localized again.
    static void SelectLanguage(const std::string& language);
    static std::string SelectedLanguage();
    // The languages the shipped table has a column for, in table order.
    static std::vector<std::string> ShippedLanguages();
    // At start: the language saved by the settings, or `forced` for this run only (the
    // command line), loads the table and localizes the texts as they appear. Without
    // either, the screens keep their own (English) texts.
    static void LoadAtStart(const std::string& forced = "");
    // Whether a table has been loaded for a chosen language (texts are localized then).
    static bool active();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void ResetForTests();

private:
    void SetColumnIndices(const std::vector<std::string>& header, SystemLanguage language);
    SystemLanguage ChosenLanguage() const;
    // Clears the table and reads it again for `language`, then localizes what is on screen.
    static bool Reload(SystemLanguage language);
};

}  // namespace game
