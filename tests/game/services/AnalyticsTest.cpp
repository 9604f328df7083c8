// The analytics door: what each event looks like in the sinks, the file the events are
// appended to, and the start of the services at launch.
#include "support/FileText.h"
#include "support/TempFolder.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/services/Analytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

using game::Analytics;
using game::AnalyticsEvent;
using Params = std::map<std::string, std::string>;

// Analytics keeps its events in static state, so a test would also see what earlier tests sent.
// The fixture therefore points the platform at its own folder and empties the memory sink before
// each body runs. ExpectEvents and the size checks rely on that, since they compare the whole list
// and not just its tail.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Platform::SetDataDir(data_.path());
        Analytics::Memory().Clear();
    }
    // Runs before the members are destroyed, so the platform has stopped using the folder by the
    // time data_ goes away.
    void TearDown() override { engine::Platform::ResetDataDir(); }

    // Parses with exceptions off. A broken line becomes a discarded value that still counts in the
    // size, so the caller can find it with is_discarded(). The newline that ends the last line
    // adds no extra entry.
    static std::vector<nlohmann::json> FileLines(const std::filesystem::path& file) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(support::ReadFileText(file));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }

    support::TempFolder data_{"analytics"};
};

struct Expected {
    std::string kind, name;
    Params params;
};

// Compares the whole recorded list, in the order sent. Parameters are compared as maps, so the
// order in which a case lists them does not matter.
void ExpectEvents(const std::vector<Expected>& want) {
    const auto& got = Analytics::Memory().Events();
    // Stops the index below from running past the recorded events. ASSERT leaves just this helper,
    // so the calling test goes on with its next case.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_EQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].params, want[i].params);
    }
}

// Each ad report against the catalogue: what the analytics service and the publisher get.
TEST_F(AnalyticsTest, AdReportsFollowTheCatalogue) {
    // send is a std::function because each lambda has a type of its own and one array has to hold
    // them all.
    struct Case {
        const char* what;
        std::function<void()> send;
        std::vector<Expected> events;
    };
    // The order inside a case counts. An interstitial shown with 4 and "Inter" has to give the
    // design event "Inter:4" first, then the ad event, then the publisher's, and a missing or
    // extra event fails on the count.
    const Case cases[] = {
        {"interstitial shown",
         [] { Analytics::SendInterShown(4, "Inter", "local"); },
         {{"design", "Inter:4", {}},
          {"ad", "Show", {{"adType", "Interstitial"}, {"network", "local"}, {"placement", "Inter"}}},
          {"publisher", "InterstitialShow", {{"placement", "Inter"}, {"network", "local"}}}}},
        {"rewarded video shown",
         [] { Analytics::SendRewardShown(game::AdsType::RV_Revival, "local"); },
         {{"design", "RV:RV_Revival", {}},
          {"ad", "RewardReceived", {{"adType", "RewardedVideo"}, {"network", "local"}, {"placement", "RV_Revival"}}},
          {"publisher", "RewardedShow", {{"placement", "RV_Revival"}, {"network", "local"}}}}},
        {"loaded",
         [] { Analytics::SendAdLoaded("rewarded", "RV_Shop_Gem", "local"); },
         {{"publisher", "RewardedLoaded", {{"placement", "RV_Shop_Gem"}, {"network", "local"}}}}},
        {"load failed",
         [] { Analytics::SendAdLoadFailed("interstitial", 3); },
         {{"publisher", "InterstitialLoadFailed", {{"reason", "no_network"}, {"errorCode", "3"}}}}},
        {"show failed",
         [] { Analytics::SendAdShowFailed("rewarded", "RV_DropBox", "local", 7); },
         {{"publisher", "RewardedShowFailed", {{"placement", "RV_DropBox"}, {"network", "local"}, {"errorCode", "7"}}}}},
        {"banner", [] { Analytics::SendBannerShown(); }, {{"publisher", "BannerShow", {}}}},
        {"empty texts are not sent",
         [] {
             Analytics::LogEvent("");
             Analytics::PublisherEvent("");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one sink, so without this the second case would also find the first
        // one's three events.
        Analytics::Memory().Clear();
        c.send();
        ExpectEvents(c.events);
    }
}

// 12 * 100 + 3 = 1203. A two-digit id fills the last two places, as in 1 * 100 + 15 = 115. An id
// of 100 or more would run into the next stage's numbers.
TEST_F(AnalyticsTest, QuestNumberIsStageTimesHundredPlusId) {
    EXPECT_EQ(Analytics::QuestNumber(12, 3), 1203);
    EXPECT_EQ(Analytics::QuestNumber(3, 7), 307);
    EXPECT_EQ(Analytics::QuestNumber(1, 15), 115);
}

// One JSON line per event, with the time, kind, name and parameters; the file grows
// across runs instead of starting over.
TEST_F(AnalyticsTest, TheFileHoldsOneJsonLinePerEventAppendedAcrossRuns) {
    // Has to be the name Analytics itself writes under the data folder. The two events sent
    // through Analytics below are expected in this same file, after the line written by hand.
    const std::filesystem::path file = data_.path() / "analytics.jsonl";
    {
        // Plays the earlier run. The sink is destroyed at the closing brace, before Analytics
        // opens or appends to the file.
        game::AnalyticsFileSink first(file);
        first.Write({"2026-01-01T00:00:00.000Z", "design", "QuestStart:101", {}});
    }
    Analytics::PublisherEvent("PlayerDie", {{"QuestNo", "1203"}});
    // The name contains a line break. If it were written raw, getline would cut the event in two
    // and the count of three would fail.
    Analytics::LogEvent("say \"hi\"\n");
    const auto lines = FileLines(file);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& j : lines) {
        ASSERT_FALSE(j.is_discarded());
        ASSERT_TRUE(j.contains("time") && j.contains("kind") && j.contains("name") && j.contains("params"));
    }
    EXPECT_EQ(lines[0]["name"], "QuestStart:101") << "the earlier run's line is kept";
    EXPECT_EQ(lines[1]["kind"], "publisher");
    EXPECT_EQ(lines[1]["params"]["QuestNo"], "1203");
    EXPECT_EQ(lines[2]["name"], "say \"hi\"\n") << "quotes and breaks stay inside the line";
    // The wall-clock time in UTC, to the millisecond.
    const std::string t = lines[1]["time"];
    // Ten characters of date, the T, eight of time, four for the point and milliseconds, and the Z
    // make 24, which puts the T at index 10.
    ASSERT_EQ(t.size(), 24u);
    EXPECT_EQ(t[10], 'T');
    EXPECT_EQ(t.back(), 'Z');
}

// The line is on disk as soon as the event is sent: a crash right after loses nothing.
TEST_F(AnalyticsTest, EachLineIsFlushedAtOnce) {
    const std::filesystem::path file = data_.path() / "flush.jsonl";
    game::AnalyticsFileSink sink(file);
    sink.Write({"t", "design", "A", {}});
    // Read while the sink is still alive. A sink that wrote its buffer out on destruction would
    // show no lines here.
    EXPECT_EQ(FileLines(file).size(), 1u);
    sink.Write({"t", "design", "B", {}});
    EXPECT_EQ(FileLines(file).size(), 2u);
}

TEST_F(AnalyticsTest, AnUnwritableFileIsReportedOnceAndMemoryStillRecords) {
    // A regular file where the data folder should be: no one, not even root, writes below it.
    const std::filesystem::path blocker = data_.path() / "blocker";
    { std::ofstream(blocker) << "x"; }
    // Replaces the folder chosen in SetUp. It must come before the first event is sent, so that
    // the sends below meet the blocked path. TearDown undoes it.
    engine::Platform::SetDataDir(blocker);
    engine::LogCapture log;
    engine::Log::SetQuiet(true);
    Analytics::LogEvent("QuestStart:101");
    Analytics::LogEvent("QuestComplete:101");
    engine::Log::SetQuiet(false);
    // Two events are sent but one line is expected, so the second failure has to stay silent. The
    // capture must hold lines logged while the log is quiet.
    EXPECT_EQ(log.Count("analytics: cannot write"), 1) << log.Text();
    ASSERT_EQ(Analytics::Memory().Events().size(), 2u);
    EXPECT_EQ(Analytics::Memory().Events()[1].name, "QuestComplete:101");
}

TEST_F(AnalyticsTest, MemoryKeepsTheMostRecentEvents) {
    // Sends E0 up to E(kKept + 4), five more than the sink holds. The five oldest, E0 to E4, must
    // fall out, which leaves E5 in front.
    for (size_t i = 0; i < game::AnalyticsMemorySink::kKept + 5; ++i) Analytics::LogEvent("E" + std::to_string(i));
    const auto& events = Analytics::Memory().Events();
    ASSERT_EQ(events.size(), game::AnalyticsMemorySink::kKept);
    EXPECT_EQ(events.front().name, "E5");
    EXPECT_EQ(events.back().name, "E" + std::to_string(game::AnalyticsMemorySink::kKept + 4));
}

// Launch starts the analytics service at once and the attribution service half a second
// of game time later; loading's end sends the publisher's game start.
TEST_F(AnalyticsTest, LaunchStartsAnalyticsThenAttributionAndLoadingSendsGameStart) {
    // Both singletons outlive a test, so they are reset here and again at the end. Otherwise the
    // start flags could already be set before launch, or leak into the next test.
    game::GameManager::ResetForTests();
    Analytics::ResetForTests();
    engine::Scene scene;
    game::GameManager::OnGameStart();
    ASSERT_TRUE(Analytics::IsInstance());
    Analytics* a = Analytics::instance();
    EXPECT_TRUE(a->isAnalytics);
    EXPECT_FALSE(a->IsAppTracking);
    EXPECT_FALSE(a->isAttributionStarted);
    // The wait adds each frame's time after checking it, so the frame that takes the sum
    // past 0.5 s is the last one that waits.
    for (int i = 0; i < 5; ++i) scene.Tick(0.125f);
    EXPECT_FALSE(a->isAttributionStarted);
    // The sum is 0.5 after four frames, which is not yet past the limit. The fifth frame makes it
    // 0.625, and the sixth sees that and starts the service. Since 0.125 is exact in binary,
    // rounding cannot move the change to another frame.
    scene.Tick(0.125f);
    EXPECT_TRUE(a->isAttributionStarted);
    EXPECT_TRUE(Analytics::Memory().Events().empty()) << "the attribution service sends nothing";

    game::GameManager::instance()->InitLoadGame();
    // Memory was empty just before InitLoadGame, so front() is the first event that loading sent.
    // ASSERT is needed because front() on an empty list is undefined.
    ASSERT_FALSE(Analytics::Memory().Events().empty());
    EXPECT_EQ(Analytics::Memory().Events().front().name, "GameStart");
    EXPECT_EQ(Analytics::Memory().Events().front().kind, "publisher");
    game::GameManager::ResetForTests();
    Analytics::ResetForTests();
}

TEST_F(AnalyticsTest, EveryAppTrackingAnswerStartsTheAnalyticsService) {
    engine::Scene scene;
    Analytics::ResetForTests();
    const std::pair<const char*, void (Analytics::*)()> answers[] = {
        {"NotDetermined", &Analytics::OnAppTrackingNotDetermined},
        {"Restricted", &Analytics::OnAppTrackingRestricted},
        {"Denied", &Analytics::OnAppTrackingDenied},
        {"Authorized", &Analytics::OnAppTrackingAuthorized},
    };
    for (auto [name, answer] : answers) {
        SCOPED_TRACE(name);
        Analytics* a = Analytics::instance();
        a->isAnalytics = false;
        int finished = 0;
        // The completion refers to this turn's local counter, so it must not run once the turn is
        // over. The next turn hands in a new one before it sends its answer.
        a->Initialize(true, [&] { ++finished; });
        // Initialize has already started the service, so the flag is cleared again. When it is
        // true below, the answer alone has set it. The count of two is one run from Initialize and
        // one from the answer.
        a->isAnalytics = false;
        engine::LogCapture log;
        (a->*answer)();
        EXPECT_TRUE(log.Contains(name));
        EXPECT_TRUE(a->isAnalytics);
        EXPECT_EQ(finished, 2) << "the stored completion runs again";
    }
    Analytics::ResetForTests();
}

}  // namespace
