/*
 * Loads one language column of a tab-separated table into a map from id to text and answers
 * keyword lookups from it. LoadAtStart and SelectLanguage both end in Reload, which sets the
 * language on the instance, empties the map, parses the table, gives the painter its glyphs and
 * relocalizes the texts. The map, the instance handle and the active flag are static, while the
 * language choice sits on the instance. Until Reload has run with an instance, LateUpdate
 * localizes nothing.
 */
#include "game/ui/StringsOlvenic.h"

#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiPainter.h"
#include "game/ui/LocalizationTable.h"
#include "game/ui/UILocalizeText.h"

#include <algorithm>

namespace game {
namespace {

engine::Ref<StringsOlvenic>& Strings() {
    static engine::Ref<StringsOlvenic> strings;
    return strings;
}

// A table has been loaded for a chosen language: new texts are localized as they appear.
bool& Active() {
    static bool active = false;
    return active;
}

// The two characters backslash and n, as a translator types a line break into one cell.
std::string Unescape(const std::string& cell) {
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        // The four characters a, \, n, b become a, line break, b. The bounds test keeps a lone
        // backslash at the end of a cell as it is, and any other backslash pair is copied
        // unchanged.
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += cell[i];
        }
    }
    return out;
}

std::optional<std::string> ReadTable(const std::string& name) {
    return engine::Resources::ReadText(engine::Resources::Resolve("LocalString/" + name, ".txt"));
}

std::optional<SystemLanguage> SavedLanguage() {
    // Read without opening the store for writing: at start nothing may touch the saves
    // before the tables have loaded.
    auto entries = engine::PreferenceStore::ReadSnapshot(engine::Platform::DataDir() / engine::PreferenceStore::kFileName);
    // No saved file, no entry, an empty entry and an unknown language name all count as nothing
    // saved, so callers go on to the device's language.
    if (!entries) return std::nullopt;
    auto it = entries->find(StringsOlvenic::kLanguageKey);
    if (it == entries->end() || it->second.empty()) return std::nullopt;
    return LanguageFromName(it->second);
}

bool Shipped(SystemLanguage language) {
    const auto names = StringsOlvenic::ShippedLanguages();
    return std::find(names.begin(), names.end(), LanguageName(language)) != names.end();
}

// The glyphs the texts need: the font atlas bakes exactly these beside plain ASCII.
void TellPainterTheGlyphs() {
    // Built from the loaded texts, so this has to run after the table has been parsed.
    std::string all;
    for (const auto& [key, text] : StringsOlvenic::translations()) all += text;
    engine::ui::UiPainter::SetTextGlyphs(all);
}

}  // namespace

// Tries the stored handle, then a component already in the scene, and only then creates an object
// of its own. Null means there is no current scene.
StringsOlvenic* StringsOlvenic::Instance() {
    if (StringsOlvenic* s = Strings().Get()) return s;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    if (StringsOlvenic* found = scene->FindObjectOfType<StringsOlvenic>()) {
        Strings().Reset(found);
        return found;
    }
    engine::GameObject* go = scene->CreateGameObject("LocalizationController (generated)");
    StringsOlvenic* made = go->AddComponent<StringsOlvenic>();
    Strings().Reset(made);
    return made;
}

std::map<std::string, std::string>& StringsOlvenic::translations() {
    static std::map<std::string, std::string> t;
    return t;
}

void StringsOlvenic::Awake() {
    // The first instance to register stays; a later copy does not take over the handle.
    if (!Strings().Get()) Strings().Reset(this);
    // Chosen once, the language holds for the whole run, whatever scene is loaded.
    if (!transform()->parent()) gameObject()->SetDontDestroyOnLoad(true);
}

void StringsOlvenic::OnDestroy() {
    // Only the registered instance clears the handle, so destroying a second copy leaves the first
    // in use.
    if (Strings().Get() == this) Strings().Reset();
}

void StringsOlvenic::LateUpdate() {
    // After every update: a popup opened this frame shows its translated texts from its
    // first drawn frame.
    if (Active()) UILocalizeText::LocalizePending();
}

std::string StringsOlvenic::Get(const std::string& keyword) {
    auto& t = translations();
    if (auto it = t.find(keyword); it != t.end()) return it->second;
    engine::Log::Error("Localization error: Could not find id key for requested keyword: \"{}\"", keyword);
    // A missing id gives a visible error text instead of failing, so callers can use the result
    // without a check.
    return kErrorText;
}

// The language argument is not read: the column follows from ChosenLanguage(), so the instance's
// override fields must be set before the call, as Reload does.
void StringsOlvenic::ParseStringsFile(SystemLanguage /*selectLanguage*/, bool china, const std::string& resourceFileName) {
    StringsOlvenic* inst = Instance();
    if (!inst) {
        engine::Log::Warn("Localization warning: Could not load your translation file.  Localization instance not started yet.");
        return;
    }
    inst->isChina = china;
    auto text = ReadTable(resourceFileName);
    if (!text) {
        engine::Log::Error(
            "Localization error: Could not load your translation file.  Please make sure there is a valid file located in "
            "Resources/{}.txt.  Please consult the Readme in Packages/Localization for setup details.",
            resourceFileName);
        return;
    }
    inst->ParseText(*text);
}

// The steps build on each other. With both unifyChineseLanguages and isChina set,
// ChineseTraditional first becomes Chinese, which is neither of the two variants, and so ends as
// ChineseSimplified. With isChina alone, ChineseTraditional stays.
SystemLanguage StringsOlvenic::ChosenLanguage() const {
    SystemLanguage language = overrideDeviceLanguage ? languageOverride : DeviceLanguage();
    if (unifyChineseLanguages) language = UnifyChineseLanguageDesignations(language);
    if (isChina && language != SystemLanguage::ChineseSimplified && language != SystemLanguage::ChineseTraditional)
        language = SystemLanguage::ChineseSimplified;
    return language;
}

// Adds rows to the map without clearing it, so the caller must empty it first: an id left from an
// earlier load would count as a duplicate and stop the parse.
void StringsOlvenic::ParseText(const std::string& raw) {
    const SystemLanguage language = ChosenLanguage();
    // A byte-order mark from a spreadsheet's export would spoil the first header cell.
    const std::string text = WithoutByteOrderMark(raw);
    if (text.empty()) {
        engine::Log::Error(
            "Localization error: Could not split your translation file by lines.  Please make sure your file "
            "(Assets/Resources/Strings.tsv) is correctly formatted.  Please consult the Readme in Packages/Localization "
            "for setup details.");
        return;
    }
    const std::vector<std::string> lines = SplitTable(text, '\r');
    // The piece after the last carriage return is empty or holds only a line feed and must not
    // count as a row of translations.
    const auto blank = [](const std::string& l) { return l.find_first_not_of("\n") == std::string::npos; };
    if (std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return !blank(l); }) < 2) {
        engine::Log::Error(
            "Localization error: Your translation file (Assets/Resources/Strings.tsv) must have at least 2 rows, including "
            "the header row and at least one row of translations. Please consult the Readme in Packages/Localization for "
            "setup details.");
        return;
    }
    SetColumnIndices(SplitTable(lines[0], '\t'), language);
    if (idIdx < 0 || translationIdx < 0) return;  // said why above; nothing can be keyed
    auto& t = translations();
    for (size_t n = 1; n < lines.size(); ++n) {
        const std::vector<std::string> cells = SplitTable(lines[n], '\t');
        // Rows too short to reach the language column are skipped without a message. That includes
        // the final piece holding only a line feed: it has one cell, so a translationIdx of 1 or
        // more drops it here.
        if (static_cast<size_t>(translationIdx) >= cells.size()) continue;
        // With CR LF line ends, the first cell of each row after the header starts with a line
        // feed; "\nok" has to be keyed as "ok" or lookups would miss it.
        const std::string key = static_cast<size_t>(idIdx) < cells.size() ? FormatKey(cells[static_cast<size_t>(idIdx)]) : "";
        if (key.empty()) {
            // A row without its id cannot be asked for: the texts that wanted it show the
            // error text, every other row still loads.
            engine::Log::Error("Localization error: line {} of your Resources/Strings.txt file has no id; the line is skipped", n);
            continue;
        }
        if (t.count(key)) {
            engine::Log::Error("Localization error: Your Resources/Strings.txt file has a duplicate element: {}.  Each id must be unique.", key);
            // Parsing ends at the first repeated id: rows before it stay loaded, and those after
            // it are not read.
            return;
        }
        t.emplace(key, Unescape(cells[static_cast<size_t>(translationIdx)]));
    }
}

// Finds the id and text columns by header name. For the header "id", "English" and a language it
// lacks, the first pass gives idIdx 0 and translationIdx -1, and the fallback pass then sets
// translationIdx to 1.
void StringsOlvenic::SetColumnIndices(const std::vector<std::string>& header, SystemLanguage language) {
    const auto find = [&](SystemLanguage lang) {
        const std::string name = LanguageName(lang);
        for (size_t i = 0; i < header.size(); ++i) {
            if (header[i] == "id") idIdx = static_cast<int>(i);
            if (header[i] == name) translationIdx = static_cast<int>(i);  // a later one wins
        }
    };
    // Cleared first so that columns found for an earlier table or language cannot be taken for
    // this one's.
    idIdx = -1;
    translationIdx = -1;
    find(language);
    if (idIdx == -1)
        engine::Log::Error("Localization error: Your Resources/Strings.txt file does not contain the \"id\" header in the first row");
    if (translationIdx == -1) {
        std::string valid;
        for (const std::string& n : LanguageNames()) valid += (valid.empty() ? "" : ", ") + n;
        engine::Log::Warn(
            "Localization error: Your Resources/Strings.txt file may have a typo in the language header. Language name: "
            "\"{}\". Valid language names include:\n{}",
            LanguageName(language), valid);
        const SystemLanguage fallback = isChina ? SystemLanguage::ChineseSimplified : SystemLanguage::English;
        find(fallback);
        if (translationIdx == -1)
            engine::Log::Error("Localization error: Your Resources/Strings.txt file has no \"{}\" column either; no texts are translated",
                               LanguageName(fallback));
    }
}

SystemLanguage StringsOlvenic::UnifyChineseLanguageDesignations(SystemLanguage language) {
    if (language == SystemLanguage::ChineseSimplified || language == SystemLanguage::ChineseTraditional) return SystemLanguage::Chinese;
    return language;
}

// Strips leading line feeds only; spaces and line feeds further in remain part of the key.
std::string StringsOlvenic::FormatKey(const std::string& rawKey) {
    const size_t first = rawKey.find_first_not_of('\n');
    return first == std::string::npos ? std::string() : rawKey.substr(first);
}

SystemLanguage StringsOlvenic::DeviceLanguage() {
    const std::string setting = engine::Settings::GetString("language", "");
    if (!setting.empty()) {
        // The setting may be a language name or a code. One that matches neither is passed over,
        // and the platform's language decides.
        if (auto named = LanguageFromName(setting)) return *named;
        if (SystemLanguage coded = LanguageFromCode(setting); coded != SystemLanguage::Unknown) return coded;
    }
    SystemLanguage lang = LanguageFromCode(engine::Platform::Language());
    return lang == SystemLanguage::Unknown ? SystemLanguage::English : lang;
}

bool StringsOlvenic::CheckIfEnglish() { return DeviceLanguage() == SystemLanguage::English; }

// True when the language is in capslockBlackList. It is compared before any Chinese unifying, so
// the list has to hold the specific variant. Without an instance the answer is false.
bool StringsOlvenic::CheckIfNotCapsLockText() {
    StringsOlvenic* inst = Instance();
    if (!inst) return false;
    const auto& list = inst->capslockBlackList;
    const SystemLanguage lang = inst->overrideDeviceLanguage ? inst->languageOverride : DeviceLanguage();
    return std::find(list.begin(), list.end(), lang) != list.end();
}

bool StringsOlvenic::Reload(SystemLanguage language) {
    StringsOlvenic* inst = Instance();
    if (!inst) {
        engine::Log::Warn("Localization warning: Could not load your translation file.  Localization instance not started yet.");
        return false;
    }
    // Set before parsing, because ChosenLanguage() reads these two fields to pick the column.
    inst->overrideDeviceLanguage = true;
    inst->languageOverride = language;
    // Another column: the old language's texts must not linger beside the new ones.
    translations().clear();
    ParseStringsFile(language, inst->isChina, stringsResourceFileName);
    Active() = true;
    TellPainterTheGlyphs();
    UILocalizeText::RelocalizeAll();
    // True says that an instance took the language, not that the table could be read; errors in
    // reading it are only logged.
    return true;
}

void StringsOlvenic::SelectLanguage(const std::string& language) {
    auto lang = LanguageFromName(language);
    if (!lang) {
        engine::Log::Error("Localization error: \"{}\" is not a language name; the language stays {}", language, SelectedLanguage());
        return;
    }
    // Stored before the reload, so the choice is kept even when Reload finds no instance.
    engine::PreferenceStore::Default().SetString(kLanguageKey, LanguageName(*lang));
    engine::Log::Info("language: {}", LanguageName(*lang));
    Reload(*lang);
}

std::string StringsOlvenic::SelectedLanguage() {
    // Uses the bare handle instead of Instance(), so asking for the language never creates an
    // object. After it come the saved language, then the device's if the table has it, then
    // English.
    if (StringsOlvenic* s = Strings().Get(); s && s->overrideDeviceLanguage) return LanguageName(s->languageOverride);
    if (auto saved = SavedLanguage()) return LanguageName(*saved);
    const SystemLanguage device = DeviceLanguage();
    return Shipped(device) ? LanguageName(device) : "English";
}

std::vector<std::string> StringsOlvenic::ShippedLanguages() {
    std::vector<std::string> out;
    auto text = ReadTable(stringsResourceFileName);
    if (!text) return {"English"};
    // Only the header is needed. In a text without a carriage return, find gives npos and the
    // whole text is taken as the header.
    const std::string header = WithoutByteOrderMark(text->substr(0, text->find('\r')));
    for (std::string& cell : SplitTable(header, '\t'))
        if (cell != "id" && LanguageFromName(cell)) out.push_back(cell);
    return out;
}

// The order is the forced name, the saved language, then the device's. A forced name that is not
// recognised is logged and falls through to the saved one; a valid one applies to this run without
// being stored.
void StringsOlvenic::LoadAtStart(const std::string& forced) {
    std::optional<SystemLanguage> lang;
    if (!forced.empty()) {
        lang = LanguageFromName(forced);
        if (!lang) engine::Log::Error("Localization error: \"{}\" is not a language name", forced);
    }
    if (!lang) lang = SavedLanguage();
    // Nothing chosen yet: the device's language when the table has it.
    if (!lang && Shipped(DeviceLanguage())) lang = DeviceLanguage();
    // With no language found, nothing is loaded and Active() stays false.
    if (lang) Reload(*lang);
}

bool StringsOlvenic::active() { return Active(); }

void StringsOlvenic::ResetForTests() {
    // Drops the handle only: the component and its language fields live on, and Instance() can
    // find it in the scene again.
    Strings().Reset();
    translations().clear();
    Active() = false;
    UILocalizeText::ForgetAll();
}

}  // namespace game
