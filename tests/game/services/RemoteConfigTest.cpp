// Remote values: how a server text becomes a value, the local defaults behind it, the
// per-variable defaults, and a server file that is missing, damaged or of the wrong type.
#include "support/FileText.h"
#include "support/TempFolder.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "game/services/PublisherSettings.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RemoteServerValues.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using game::RemoteConfig;
using game::RemoteVarType;

// RemoteConfig is static, so it is reset both before and after each test. The ad service is
// declared ready from the start because lookups answer zero without it, and that would hide what
// most tests here look at.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Platform::SetDataDir(data_.path());
        RemoteConfig::ResetForTests();
        RemoteConfig::SetMediationReady([] { return true; });
    }
    void TearDown() override {
        RemoteConfig::ResetForTests();
        engine::Platform::ResetDataDir();
    }
    // Replaces the whole server file, so values from an earlier call do not linger. The temporary
    // stream is closed at the end of its statement, which puts the text on disk before Reload.
    void Server(const std::string& json) {
        std::ofstream(data_.path() / game::RemoteServerValues::kFileName) << json;
        game::RemoteServerValues::Reload();
    }
    support::TempFolder data_{"remote"};
};

TEST_F(RemoteConfigTest, TextIsReadAsTheFirstTypeThatFits) {
    struct Case {
        const char* text;
        game::RemoteValue want;
    };
    // The expected type matters as much as the number. 9999999999 is above 2147483647 and so
    // becomes 64-bit, and 1e300 is beyond what a float can hold and becomes a double. A number
    // must take up the whole text, so "12abc" stays a string, and "nan" is kept as a word.
    const Case cases[] = {
        {"TRUE", true},
        {"false", false},
        {"42", int32_t{42}},
        {"-7", int32_t{-7}},
        {"+5", int32_t{5}},
        {"2.5", 2.5f},
        {"1e300", 1e300},
        {"9999999999", int64_t{9999999999}},
        {"abc", std::string("abc")},
        {"nan", std::string("nan")},
        {"12abc", std::string("12abc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(game::ParseRemoteText(c.text), c.want);
    }
}

TEST_F(RemoteConfigTest, ServerValuesAreConvertedToTheTypeAskedFor) {
    Server(R"({"a": "2.5", "b": "true", "c": 0, "d": "abc", "e": 3, "f": false, "g": "0.0"})");
    struct Case {
        const char* name;
        float asFloat;
        bool asBool;
    };
    // Values written as text and as plain JSON must convert alike. True reads as 1 and a word as
    // 0. "0.0" is false because it is read as a number first, not because of its length.
    const Case cases[] = {
        {"a", 2.5f, true},  {"b", 1, true},   {"c", 0, false}, {"d", 0, false},
        {"e", 3, true},     {"f", 0, false},  {"g", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(RemoteConfig::AdFloat(c.name), c.asFloat);
        EXPECT_EQ(RemoteConfig::AdBool(c.name), c.asBool);
    }
    // The same entry gives 2.5 as a float, 2 as an integer and its own text as a string, so the
    // conversion belongs to the lookup and not to the stored value.
    EXPECT_EQ(RemoteConfig::LoadRemoteData<int32_t>("a"), 2) << "toward zero";
    EXPECT_EQ(RemoteConfig::LoadRemoteData<std::string>("a"), "2.5");
}

TEST_F(RemoteConfigTest, AWordWhereANumberIsAskedForAnswersZeroWithALogLine) {
    Server(R"({"interstitialTimer": "soon"})");
    game::RemoteConfigSettings s;
    // A default that must not come back. Seeing 0 and not 45 below shows that a server value which
    // cannot be converted still blocks the default.
    s.interstitialTimer = 45;
    RemoteConfig::ApplySettings(s);
    engine::LogCapture log;
    EXPECT_EQ(RemoteConfig::AdFloat("interstitialTimer"), 0) << "the server's word wins over the default";
    EXPECT_TRUE(log.Contains("not of the type asked for")) << log.Text();
}

TEST_F(RemoteConfigTest, WithoutServerValuesTheSettingsRecordAnswers) {
    EXPECT_EQ(RemoteConfig::GetSettings().interstitialTimer, 0) << "a fresh record";
    game::RemoteConfigSettings s;
    s.interstitialStartTimer = 60;
    s.interstitialTimer = 90;
    s.rvInterstitialTimer = 30;
    s.interstitialStartLevel = 3;
    s.interstitialsDisabled = true;
    RemoteConfig::ApplySettings(s);
    EXPECT_EQ(RemoteConfig::AdFloat("interstitialStartTime"), 60);
    EXPECT_EQ(RemoteConfig::AdFloat("interstitialTimer"), 90);
    EXPECT_EQ(RemoteConfig::AdFloat("rvInterstitialTimer"), 30);
    EXPECT_EQ(RemoteConfig::AdFloat("interstitialStartLevel"), 3);
    EXPECT_TRUE(RemoteConfig::AdBool("interstitialsDisabled"));
    // Local defaults convert between types just as server values do: a true flag reads as 1, and a
    // non-zero timer reads as true.
    EXPECT_EQ(RemoteConfig::AdFloat("interstitialsDisabled"), 1);
    EXPECT_FALSE(RemoteConfig::AdBool("rewardedAdsDisabled"));
    EXPECT_TRUE(RemoteConfig::AdBool("interstitialTimer")) << "a non-zero number is true";
    // The record's own field name is not a key; only "interstitialStartTime" is.
    EXPECT_EQ(RemoteConfig::AdFloat("interstitialStartTimer"), 0);
    EXPECT_EQ(RemoteConfig::AdFloat("somethingElse"), 0);
    EXPECT_FALSE(RemoteConfig::AdBool("somethingElse"));
}

TEST_F(RemoteConfigTest, NoNameOrNoAdServiceAnswersZero) {
    // Gives the timer a real value, so the zeros below come from the refusals and not from a
    // missing entry. The last check reads 90 to prove it was there all along.
    Server(R"({"interstitialTimer": "90"})");
    engine::LogCapture log;
    EXPECT_EQ(RemoteConfig::AdFloat(""), 0);
    EXPECT_TRUE(log.Contains("Aborting - Attempting to load remote data for a null object."));
    // The function is asked again at lookup time, so changing its answer takes effect without a
    // reload.
    RemoteConfig::SetMediationReady([] { return false; });
    EXPECT_EQ(RemoteConfig::AdFloat("interstitialTimer"), 0);
    EXPECT_TRUE(log.Contains("before the ad service was initialised"));
    // An unset function counts as not ready and must not be called.
    RemoteConfig::SetMediationReady(nullptr);
    EXPECT_EQ(RemoteConfig::LoadRemoteData<int32_t>("interstitialTimer"), 0) << "no one has said the service is up";
    RemoteConfig::SetMediationReady([] { return true; });
    EXPECT_EQ(RemoteConfig::AdFloat("interstitialTimer"), 90);
}

// The server file: absent, damaged or half right. A damaged one is reported once however
// often it is asked, and the defaults answer.
TEST_F(RemoteConfigTest, ServerFileProblems) {
    game::RemoteConfigSettings s;
    s.interstitialTimer = 90;
    RemoteConfig::ApplySettings(s);
    EXPECT_EQ(RemoteConfig::AdFloat("interstitialTimer"), 90) << "no file: the server defines nothing";

    struct Case {
        const char* json;
        float want;
        int errors;
    };
    // A want of 90 means the default answered, and 15.5 means the server did. A file that does not
    // parse, a top level that is not an object, and an array or null as the value are each
    // expected to log one error.
    const Case cases[] = {
        {"{not json", 90, 1},
        {"[1, 2]", 90, 1},
        {R"({"interstitialTimer": [5]})", 90, 1},
        {R"({"interstitialTimer": null, "x": 1})", 90, 1},
        {R"({"interstitialTimer": 15.5})", 15.5f, 0},
        {R"({"interstitialTimer": ""})", 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Server(c.json);
        // Starts after Server has reloaded the file, so the expected error has to be logged by a
        // lookup and not by Reload. A new capture in each turn starts the count at zero.
        engine::LogCapture log;
        engine::Log::SetQuiet(true);
        EXPECT_FLOAT_EQ(RemoteConfig::AdFloat("interstitialTimer"), c.want);
        // The same question again, with the same answer but no second error line. This is what the
        // count below tests.
        EXPECT_FLOAT_EQ(RemoteConfig::AdFloat("interstitialTimer"), c.want);
        engine::Log::SetQuiet(false);
        EXPECT_EQ(log.Count("RemoteConfig : "), c.errors) << log.Text();
    }
}

TEST_F(RemoteConfigTest, RemoteDataFallsBackToTheFirstMatchingDefault) {
    game::RemoteConfigSettings s;
    // The four bossHp entries make an int32_t lookup walk the list. The first has the wrong type,
    // the second has the right type but text that does not parse, and the third answers 300. The
    // fourth shows that the search stops at the first match.
    s.remoteValArray[0] = {"bossHp", RemoteVarType::Float_, "12.5"};
    s.remoteValArray[1] = {"bossHp", RemoteVarType::Int_, "oops"};
    s.remoteValArray[2] = {"bossHp", RemoteVarType::Int_, "300"};
    s.remoteValArray[3] = {"bossHp", RemoteVarType::Int_, "400"};
    // This is 2^53 + 1, which a double cannot hold. A lookup that went through double would return
    // a number one lower.
    s.remoteValArray[4] = {"bigCount", RemoteVarType::Long_, "9007199254740993"};
    s.remoteValArray[5] = {"welcome", RemoteVarType::String_, "hello"};
    s.remoteValArray[6] = {"fast", RemoteVarType::Bool_, "True"};
    s.remoteValArray[7] = {"ratio", RemoteVarType::Double_, "0.1"};
    RemoteConfig::ApplySettings(s);
    EXPECT_EQ(RemoteConfig::LoadRemoteData<int32_t>("bossHp"), 300) << "type must match and the text must parse";
    EXPECT_FLOAT_EQ(RemoteConfig::LoadRemoteData<float>("bossHp"), 12.5f);
    EXPECT_EQ(RemoteConfig::LoadRemoteData<bool>("bossHp"), false) << "no Bool_ entry";
    EXPECT_EQ(RemoteConfig::LoadRemoteData<int64_t>("bigCount"), 9007199254740993LL);
    EXPECT_EQ(RemoteConfig::LoadRemoteData<std::string>("welcome"), "hello");
    EXPECT_TRUE(RemoteConfig::LoadRemoteData<bool>("fast"));
    // Compared exactly on purpose. 0.1 passed through a float comes back as about 0.10000000149
    // and would fail.
    EXPECT_EQ(RemoteConfig::LoadRemoteData<double>("ratio"), 0.1);
    EXPECT_EQ(RemoteConfig::LoadRemoteData<int32_t>("missing"), 0);
    engine::LogCapture log;
    // The entries have no type for 16 bits, so no bossHp entry can match, although 300 would fit.
    EXPECT_EQ(RemoteConfig::LoadRemoteData<int16_t>("bossHp"), 0);
    EXPECT_TRUE(log.Contains("VARIABLE NOT FOUND IN SETTINGS WINDOW"));

    // The server wins, read at the width asked for.
    Server(R"({"bossHp": "500", "bigCount": "9007199254740993", "ratio": 0.1, "welcome": "hi"})");
    EXPECT_EQ(RemoteConfig::LoadRemoteData<int32_t>("bossHp"), 500);
    EXPECT_EQ(RemoteConfig::LoadRemoteData<int64_t>("bigCount"), 9007199254740993LL);
    EXPECT_EQ(RemoteConfig::LoadRemoteData<double>("ratio"), 0.1);
    EXPECT_EQ(RemoteConfig::LoadRemoteData<std::string>("welcome"), "hi");
    Server(R"({"bossHp": "99999999999"})");
    engine::Log::SetQuiet(true);
    // The value is above 2147483647. The answer is zero and not the local 300, so a server value
    // that does not fit still hides the default.
    EXPECT_EQ(RemoteConfig::LoadRemoteData<int32_t>("bossHp"), 0) << "too big for 32 bits";
    engine::Log::SetQuiet(false);
}

TEST_F(RemoteConfigTest, PublisherSettingsParse) {
    std::string why;
    // Mixes both ways to give a varType, by name and by number, and fills two slots of the array
    // to show that the later ones are left alone.
    auto ok = game::PublisherSettings::Parse(R"({"attribution": {"appTokenAndroid": "abcdef123456"},
        "remoteConfig": {"interstitialTimer": 90, "interstitialStartLevel": 2, "bannersDisabled": true,
        "remoteValArray": [{"name": "x", "varType": "Double_", "defaultValue": "1.5"}, {"name": "y", "varType": 3}]}})",
                                             &why);
    ASSERT_TRUE(ok) << why;
    EXPECT_EQ(ok->attributionAppTokenAndroid, "abcdef123456");
    EXPECT_EQ(ok->remoteConfig.interstitialTimer, 90);
    EXPECT_EQ(ok->remoteConfig.interstitialStartLevel, 2);
    EXPECT_TRUE(ok->remoteConfig.bannersDisabled);
    EXPECT_FALSE(ok->remoteConfig.rewardedAdsDisabled) << "absent fields keep their defaults";
    EXPECT_EQ(ok->remoteConfig.remoteValArray[0].varType, RemoteVarType::Double_);
    // varType was given as the number 3, which stands for Long_ here. Reordering the enum would
    // change what such files mean.
    EXPECT_EQ(ok->remoteConfig.remoteValArray[1].varType, RemoteVarType::Long_);
    EXPECT_TRUE(ok->remoteConfig.remoteValArray[2].name.empty());

    // The settings file is read more strictly than server values: the text "90" is refused for a
    // number here, while a server's "90" reads as 90. One bad field rejects the whole file.
    const char* bad[] = {
        "nope",
        R"({"remoteConfig": {"interstitialTimer": "90"}})",
        R"({"remoteConfig": {"bannersDisabled": 1}})",
        R"({"remoteConfig": {"remoteValArray": [{"name": "x", "varType": "Short_"}]}})",
        R"({"remoteConfig": {"remoteValArray": [1,2,3,4,5,6,7,8,9,10,11]}})",
        R"({"remoteConfig": {"remoteValArray": [7]}})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Emptied in each turn, so a reason found below must come from this parse and not from the
        // one before.
        why.clear();
        EXPECT_FALSE(game::PublisherSettings::Parse(text, &why));
        EXPECT_FALSE(why.empty());
    }
}

// The shipped settings file is read whole and paces interstitials.
TEST_F(RemoteConfigTest, TheShippedSettingsLoad) {
    const char* assets = std::getenv("TANK_ASSETS");
    engine::Resources::SetRoot(assets ? assets : TANK_ASSETS_DIR);
    const std::filesystem::path file = engine::Resources::StreamingAssetsDir() / game::PublisherSettings::kFile;
    std::string why;
    // Parsed by hand first, so a failure shows the path and the reason. The result is also the
    // yardstick for ApplyAtLaunch below.
    auto s = game::PublisherSettings::Parse(support::ReadFileText(file), &why);
    ASSERT_TRUE(s) << file << ": " << why;
    EXPECT_EQ(s->attributionAppTokenAndroid.size(), 12u);
    EXPECT_GT(s->remoteConfig.interstitialTimer, 0);
    // Being above zero also gives the last check its worth. A lookup with nothing behind it
    // answers 0, so a zero here would match even if the settings had not been applied.
    EXPECT_GT(s->remoteConfig.interstitialStartTimer, 0);
    game::PublisherSettings::ApplyAtLaunch();
    EXPECT_EQ(RemoteConfig::AdFloat("interstitialStartTime"), s->remoteConfig.interstitialStartTimer);
}

}  // namespace
