// A played run's analytics file: every line is JSON, the run opens with the game start,
// each quest's events come in the order it lived them, a death names the quest being
// played, and a second run adds to the file instead of replacing it.
#include "support/FileText.h"
#include "support/GameProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

namespace {

using tanktest::GameRun;
using tanktest::TempDir;

std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::istringstream in(support::ReadFileText(file));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}

// The number after "Prefix:" of a design event, or empty.
std::string After(const nlohmann::json& e, const std::string& prefix) {
    if (e["kind"] != "design") return {};
    const std::string name = e["name"];
    return name.rfind(prefix + ":", 0) == 0 ? name.substr(prefix.size() + 1) : std::string();
}

TEST(AnalyticsRun, TheAutopilotsRunLeavesItsEventsInOrder) {
    if (tanktest::GameBinary().empty()) GTEST_SKIP() << "TANKYARD_BIN does not name the built game";
    TempDir dir("analytics-run");
    const std::string data = dir.path().string();
    const std::vector<std::string> args = {"--headless", "--autopilot", "--seed", "1", "--seconds", "300", "--data-dir", data};
    GameRun first = tanktest::RunGame(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto lines = Lines(dir.path() / "analytics.jsonl");
    ASSERT_FALSE(lines.empty());
    for (const auto& e : lines) ASSERT_FALSE(e.is_discarded()) << "every line is one JSON object";
    EXPECT_EQ(lines.front()["name"], "GameStart");

    // Per quest: started, then its goal reached, then claimed, each once.
    std::map<std::string, std::string> seen;  // quest number -> the steps so far
    std::string playing;
    std::set<std::string> upgradedStages;
    int deaths = 0;
    for (const auto& e : lines) {
        if (auto n = After(e, "QuestStart"); !n.empty()) {
            EXPECT_EQ(seen[n], "") << n;
            seen[n] += "S";
            playing = n;
        } else if (auto n = After(e, "QuestComplete"); !n.empty()) {
            EXPECT_EQ(seen[n], "S") << n;
            seen[n] += "C";
        } else if (auto n = After(e, "QuestGetReward"); !n.empty()) {
            EXPECT_EQ(seen[n], "SC") << n;
            seen[n] += "R";
        } else if (auto n = After(e, "PlayerDie"); !n.empty()) {
            EXPECT_EQ(n, playing) << "a death names the quest being played";
            ++deaths;
        } else if (auto v = After(e, "FactoryUpgradeType"); !v.empty()) {
            EXPECT_TRUE(upgradedStages.insert(v.substr(0, v.find('_'))).second) << "one first upgrade per stage: " << v;
        }
    }
    EXPECT_GE(seen.size(), 3u) << "the run plays several quests";
    EXPECT_EQ(upgradedStages.size(), 1u) << "the run buys an upgrade";
    const auto summaryLines = tanktest::LinesWith(first.output, "{\"seconds\"");
    ASSERT_FALSE(summaryLines.empty()) << first.output;
    const auto summary = nlohmann::json::parse(summaryLines.back(), nullptr, false);
    ASSERT_FALSE(summary.is_discarded());
    EXPECT_LE(deaths, summary.value("deaths", 0)) << "no death is reported that did not happen";

    GameRun second = tanktest::RunGame({"--headless", "--seconds", "2", "--data-dir", data});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto after = Lines(dir.path() / "analytics.jsonl");
    ASSERT_GT(after.size(), lines.size());
    EXPECT_EQ(after.front(), lines.front()) << "the first run's lines are kept";
    EXPECT_EQ(after[lines.size()]["name"], "GameStart");
}

}  // namespace
