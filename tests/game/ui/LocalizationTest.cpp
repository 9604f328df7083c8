// The translation table and the localized texts: parsing (line endings, escapes, duplicate
// and missing ids, missing columns and their fallbacks), look-ups, and choosing another
// language in the settings with the texts on screen following.
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/ui/LocalizationTable.h"
#include "game/ui/StringsOlvenic.h"
#include "game/ui/UILocalizeText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace game;

namespace {

// Feeds translation tables as literal text to the one shared StringsOlvenic instance and checks
// what look-ups, the log and the label components give back. The loaded table outlives a single
// test, so each test begins and ends with a reset. Parse fixes the language before it reads the
// text, because the column is chosen while parsing. LanguageChoice adds a temporary content root
// and data folder for the tests that go through a real file and the saved preference.
struct Localization : ::testing::Test {
    engine::Scene scene;
    engine::LogCapture log;

    void SetUp() override {
        engine::Log::SetQuiet(true);
        StringsOlvenic::ResetForTests();
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the reset happens while the
        // scene still exists.
        StringsOlvenic::ResetForTests();
        engine::Log::SetQuiet(false);
    }
    StringsOlvenic* Parse(const std::string& table, SystemLanguage language, bool china = false) {
        StringsOlvenic* s = StringsOlvenic::Instance();
        // The override keeps the result independent of the language of the machine running the
        // tests.
        s->overrideDeviceLanguage = true;
        s->languageOverride = language;
        s->isChina = china;
        s->ParseText(table);
        return s;
    }
    engine::ui::Text* LocalizedText(const std::string& keyword, const std::string& shown = "Before") {
        engine::GameObject* go = scene.CreateGameObject("Label_" + keyword);
        auto* t = go->AddComponent<engine::ui::Text>();
        // The starting text differs from the translations, so a label nobody touched can be told
        // from a localized one.
        t->text = shown;
        go->AddComponent<UILocalizeText>()->keyword = keyword;
        return t;
    }
};

TEST_F(Localization, InstanceIsCreatedOnceUnderItsOwnName) {
    StringsOlvenic* s = StringsOlvenic::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name(), "LocalizationController (generated)");
    EXPECT_EQ(StringsOlvenic::Instance(), s);
    // These are the values of a fresh instance, before a table has been parsed or a language
    // chosen.
    EXPECT_EQ(s->languageOverride, SystemLanguage::Arabic);
    EXPECT_EQ(s->idIdx, -1);
}

// One table, the look-ups it must answer and the log lines it must produce. An empty logged list
// is a check too: it demands that no complaint about the file appears.
struct ParseCase {
    const char* name;
    std::string table;
    SystemLanguage language;
    bool china;
    std::map<std::string, std::string> expect;  // key -> translation ("<err-localization>": absent)
    std::vector<std::string> logged;
};

TEST_F(Localization, ParsesTheTableForTheChosenColumn) {
    const std::string kTable = "id\tEnglish\tKorean\tChineseSimplified\r\nhello\tHello\t안녕\t你好\r\nbye\tBye\t잘 가\t再见\r\n";
    const std::vector<ParseCase> cases = {
        {"CR LF endings leave no line feed in the keys", kTable, SystemLanguage::Korean, false,
         {{"hello", "안녕"}, {"bye", "잘 가"}, {"\nbye", "<err-localization>"}}, {}},
        {"bare CR endings", "id\tEnglish\rhello\tHello\rbye\tBye", SystemLanguage::English, false, {{"hello", "Hello"}, {"bye", "Bye"}}, {}},
        {"a missing language falls back to English after the typo warning", kTable, SystemLanguage::German, false,
         {{"hello", "Hello"}},
         {"Localization error: Your Resources/Strings.txt file may have a typo in the language header. Language name: \"German\". "
          "Valid language names include:\n"}},
        {"China builds read simplified Chinese whatever the device says", kTable, SystemLanguage::Korean, true, {{"hello", "你好"}}, {}},
        {"an escaped line break becomes a real one", "id\tEnglish\r\nmulti\tLine one\\nLine two\\n\r\n", SystemLanguage::English, false,
         {{"multi", "Line one\nLine two\n"}}, {}},
        {"rows without the language's cell are skipped", "id\tEnglish\tKorean\r\nshort\tShort\r\nfull\tFull\t전부\r\n",
         SystemLanguage::Korean, false, {{"short", "<err-localization>"}, {"full", "전부"}}, {}},
        {"a row without its id is reported and the rest loads", "id\tEnglish\r\n\tOrphan\r\nkept\tKept\r\n", SystemLanguage::English,
         false, {{"kept", "Kept"}, {"", "<err-localization>"}},
         {"Localization error: line 1 of your Resources/Strings.txt file has no id; the line is skipped"}},
        {"no id header: said, nothing keyed", "key\tEnglish\r\nhello\tHello\r\n", SystemLanguage::English, false,
         {{"hello", "<err-localization>"}},
         {"Localization error: Your Resources/Strings.txt file does not contain the \"id\" header in the first row"}},
        {"neither the language nor English: said, nothing keyed", "id\tKorean\r\nhello\t안녕\r\n", SystemLanguage::German, false,
         {{"hello", "<err-localization>"}}, {"has no \"English\" column either"}},
        {"a header alone", "id\tEnglish\r\n", SystemLanguage::English, false, {},
         {"Localization error: Your translation file (Assets/Resources/Strings.tsv) must have at least 2 rows"}},
        {"an empty file", "", SystemLanguage::English, false, {},
         {"Localization error: Could not split your translation file by lines."}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases reuse the id "hello"; without a reset the second of them would stop at a
        // duplicate instead of loading its own table.
        StringsOlvenic::ResetForTests();
        // Messages left from the previous case could satisfy this one's expected lines or break
        // its demand for silence.
        log.Clear();
        Parse(c.table, c.language, c.china);
        // Asking for an absent key writes a log line of its own, which is why the silence check
        // below looks for the narrower "Localization error: Your".
        for (const auto& [key, value] : c.expect) EXPECT_EQ(StringsOlvenic::Get(key), value) << key;
        for (const std::string& line : c.logged) EXPECT_TRUE(log.Contains(line)) << log.Text();
        if (c.logged.empty()) {
            EXPECT_FALSE(log.Contains("Localization error: Your")) << log.Text();
        }
    }
}

// A second parse adds to the table already loaded instead of replacing it. The second text meets
// "a" again and stops there, so "a" keeps its first translation and "c", one row later, is never
// read.
TEST_F(Localization, ParsingTwiceStopsAtTheFirstDuplicateAndKeepsTheFirstLoad) {
    Parse("id\tEnglish\r\na\tFirst A\r\nb\tFirst B\r\n", SystemLanguage::English);
    Parse("id\tEnglish\r\na\tSecond A\r\nc\tSecond C\r\n", SystemLanguage::English);
    EXPECT_EQ(log.Count("Localization error: Your Resources/Strings.txt file has a duplicate element: a.  Each id must be unique."), 1);
    EXPECT_EQ(StringsOlvenic::Get("a"), "First A");
    EXPECT_EQ(StringsOlvenic::Get("c"), "<err-localization>") << "reading stopped at the duplicate";
}

// One row does load, so the failure comes from the key and not from an empty table. Callers get a
// visible marker text back, not an empty string.
TEST_F(Localization, AnUnknownKeyIsLoggedAndAnswersTheErrorText) {
    Parse("id\tEnglish\r\nknown\tKnown\r\n", SystemLanguage::English);
    EXPECT_EQ(StringsOlvenic::Get("nope"), "<err-localization>");
    EXPECT_TRUE(log.Contains("Localization error: Could not find id key for requested keyword: \"nope\""));
}

TEST_F(Localization, FileAndInstanceFailuresAreLoggedAndLoadNothing) {
    // The table name is passed in and turns up in the logged path, so the message shows which file
    // was looked for.
    StringsOlvenic::ParseStringsFile(SystemLanguage::English, false, "NoSuchTable");
    EXPECT_TRUE(log.Contains("Localization error: Could not load your translation file.  Please make sure there is a valid file located "
                             "in Resources/NoSuchTable.txt.  Please consult the Readme in Packages/Localization for setup details."));
    EXPECT_TRUE(StringsOlvenic::translations().empty());
}

TEST_F(Localization, LanguageHelpers) {
    EXPECT_EQ(StringsOlvenic::UnifyChineseLanguageDesignations(SystemLanguage::ChineseTraditional), SystemLanguage::Chinese);
    EXPECT_EQ(StringsOlvenic::UnifyChineseLanguageDesignations(SystemLanguage::ChineseSimplified), SystemLanguage::Chinese);
    EXPECT_EQ(StringsOlvenic::UnifyChineseLanguageDesignations(SystemLanguage::Korean), SystemLanguage::Korean);
    // Cutting a CR LF table at its CRs leaves a line feed in front of each later key; this is the
    // case that stripping the front covers.
    EXPECT_EQ(StringsOlvenic::FormatKey("\n\nkey"), "key");
    EXPECT_EQ(StringsOlvenic::FormatKey("key\n"), "key\n") << "only leading line feeds go";

    StringsOlvenic* s = StringsOlvenic::Instance();
    // The check answers true when the current language is on this list, and the override below
    // decides which language is current.
    s->capslockBlackList = {SystemLanguage::Korean};
    s->overrideDeviceLanguage = true;
    s->languageOverride = SystemLanguage::Korean;
    EXPECT_TRUE(StringsOlvenic::CheckIfNotCapsLockText());
    s->languageOverride = SystemLanguage::English;
    EXPECT_FALSE(StringsOlvenic::CheckIfNotCapsLockText());
}

// Follows one label through its life: untouched when created, replaced by the first Localize, then
// left alone because Localized is set. The second half covers what goes wrong: a key without a
// row, a component without a keyword and an object without a text.
TEST_F(Localization, LocalizeReplacesTheTextOnceAndReportsWhatIsMissing) {
    Parse("id\tEnglish\r\ngreet\tHello\r\n", SystemLanguage::English);
    engine::ui::Text* t = LocalizedText("greet");
    auto* loc = t->GetComponent<UILocalizeText>();
    EXPECT_EQ(t->text, "Before") << "nothing happens when the text first runs";
    loc->Localize();
    EXPECT_EQ(t->text, "Hello");
    EXPECT_TRUE(loc->Localized);
    // A different text is put in by hand so that a second replacement would show; with "Hello"
    // still there, the repeated call would prove nothing.
    t->text = "Changed by the screen";
    loc->Localize();
    EXPECT_EQ(t->text, "Changed by the screen") << "a localized text is left alone";

    engine::ui::Text* missing = LocalizedText("absent");
    missing->GetComponent<UILocalizeText>()->Localize();
    EXPECT_EQ(missing->text, "<err-localization>") << "only the text that lacks its row shows the error";
    EXPECT_EQ(t->text, "Changed by the screen");

    // This object lacks both a keyword and a text component, so the two calls show the order of
    // the checks: the keyword is tested first.
    auto* blank = scene.CreateGameObject("Blank")->AddComponent<UILocalizeText>();
    blank->Localize();
    EXPECT_TRUE(log.Contains("Keyword for localization is not initialized"));
    EXPECT_FALSE(blank->Localized) << "tries again next time";
    blank->keyword = "greet";
    blank->Localize();
    EXPECT_TRUE(log.Contains("Blank has no text component"));
    // A missing text component still ends with the flag set, so unlike the missing keyword it is
    // not tried again.
    EXPECT_TRUE(blank->Localized);
}

// A content root holding a small table, and a data folder for the saved choice.
struct LanguageChoice : Localization {
    // Both folders are members, so they outlive TearDown, which closes the preference store before
    // they are destroyed.
    support::TempFolder content{"l10n-content"}, data{"l10n-data"};
    // Taken while the fixture is constructed, before SetUp points the root at the temporary
    // folder.
    std::filesystem::path oldRoot = engine::Resources::Root();

    void SetUp() override {
        // The override hides the base version, so quiet logging and the reset have to be asked for
        // explicitly.
        Localization::SetUp();
        std::filesystem::create_directories(content.path() / "Resources/LocalString");
        // Binary mode keeps the written CR LF pairs exactly as they are on Windows too. The stream
        // is a temporary, so the file is flushed and closed at the end of this statement, before
        // anything reads it.
        std::ofstream(content.path() / "Resources/LocalString/Strings.txt", std::ios::binary)
            << "id\tEnglish\tKorean\r\nplay\tPlay\t플레이\r\nshop\tShop\t상점\r\n";
        engine::Resources::SetRoot(content.path());
        engine::Platform::SetDataDir(data.path());
    }
    void TearDown() override {
        // The store is closed first, while the data folder it was used with is still the current
        // one and still on disk.
        engine::PreferenceStore::CloseDefault();
        engine::Platform::ResetDataDir();
        engine::Resources::SetRoot(oldRoot);
        Localization::TearDown();
    }
};

// Uses a real table file and the preference store. Labels that already exist change inside
// SelectLanguage itself, with no tick in between, while one created later picks up the language on
// its first tick.
TEST_F(LanguageChoice, SelectingALanguageSwitchesTheTextsOnScreenAndIsRemembered) {
    // The list comes from the header row without its "id" column, in file order.
    EXPECT_EQ(StringsOlvenic::ShippedLanguages(), (std::vector<std::string>{"English", "Korean"}));
    engine::ui::Text* play = LocalizedText("play");
    StringsOlvenic::SelectLanguage("Korean");
    EXPECT_EQ(play->text, "플레이");
    EXPECT_EQ(StringsOlvenic::SelectedLanguage(), "Korean");
    EXPECT_EQ(engine::PreferenceStore::Default().GetString(StringsOlvenic::kLanguageKey), "Korean");

    // A screen opened afterwards shows the chosen language from its first drawn frame.
    engine::ui::Text* shop = LocalizedText("shop");
    scene.Tick(1.f / 60.f);
    EXPECT_EQ(shop->text, "상점");

    StringsOlvenic::SelectLanguage("English");
    EXPECT_EQ(play->text, "Play");
    EXPECT_EQ(shop->text, "Shop");
    // Both columns carry the same ids, so adding the new column to the old table would report
    // "play" as a duplicate.
    EXPECT_FALSE(log.Contains("duplicate element")) << "another column replaces the table";

    // A name that is not a language is logged and the previous choice stays in force.
    StringsOlvenic::SelectLanguage("Klingon");
    EXPECT_TRUE(log.Contains("\"Klingon\" is not a language name"));
    EXPECT_EQ(StringsOlvenic::SelectedLanguage(), "English");
}

// The first half starts with only a saved choice; the second adds a language argument, which takes
// precedence without touching what was saved.
TEST_F(LanguageChoice, TheSavedChoiceIsAppliedAtStartAndTheCommandLineWinsForOneRun) {
    // Written straight to the store, as an earlier run would have left it, without going through
    // SelectLanguage.
    engine::PreferenceStore::Default().SetString(StringsOlvenic::kLanguageKey, "Korean");
    engine::ui::Text* play = LocalizedText("play");
    StringsOlvenic::LoadAtStart();
    scene.Tick(1.f / 60.f);
    EXPECT_EQ(play->text, "플레이");

    // Stands in for a new run: the loaded table is dropped, but the preference store keeps
    // "Korean".
    StringsOlvenic::ResetForTests();
    // A new label is needed because the first one is already localized and would be left alone.
    engine::ui::Text* again = LocalizedText("play");
    StringsOlvenic::LoadAtStart("English");
    scene.Tick(1.f / 60.f);
    EXPECT_EQ(again->text, "Play");
    EXPECT_EQ(engine::PreferenceStore::Default().GetString(StringsOlvenic::kLanguageKey), "Korean") << "the flag is not saved";
}

TEST(LocalizationTableCheck, FindsRowsLackingAnIdOrACell) {
    auto c = CheckLocalizationTable("id\tEnglish\tKorean\r\nok\tOK\t확인\r\n\tNo id\t없음\r\nshort\tShort\r\nok\tAgain\t다시\r\n");
    EXPECT_EQ(c.languages, (std::vector<std::string>{"English", "Korean"}));
    EXPECT_EQ(c.ids, (std::set<std::string>{"ok", "short"}));
    EXPECT_EQ(c.problems, (std::vector<std::string>{"line 3: no id", "line 4: \"short\" has no Korean text", "line 5: duplicate id \"ok\""}));
    EXPECT_EQ(CheckLocalizationTable("key\tKorean\r\na\tb\r\n").problems,
              (std::vector<std::string>{"line 1: \"key\" is neither \"id\" nor a language name", "line 1: no \"id\" column",
                                        "line 1: no \"English\" column (the fallback of every other language)"}));
}

TEST(LocalizationTableCheck, TheShippedTableIsWhole) {
    const LocalizationTableCheck& shipped = ShippedLocalizationTable();
    EXPECT_TRUE(shipped.problems.empty()) << shipped.problems.front();
    // English is the fallback column for the other languages, and here it must also come first.
    EXPECT_EQ(shipped.languages.front(), "English");
    EXPECT_GE(shipped.languages.size(), 2u);
}

}  // namespace
