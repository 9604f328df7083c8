// The autopilot drives the real program: the same seed gives the same world, another seed
// another one.
#include "WorldFixture.h"
#include "support/GameProcess.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

namespace worldtest {
namespace {

struct RunResult {
    int exitCode = -1;
    // Stays null when the output holds no JSON object, which the contains check in the test then
    // reports.
    nlohmann::json summary;
};

RunResult RunAutopilot(unsigned seed, int seconds) {
    RunResult r;
    tanktest::GameRun run = tanktest::RunGame(
        {"--headless", "--autopilot", "--seed", std::to_string(seed), "--seconds", std::to_string(seconds)});
    r.exitCode = run.exitCode;
    const std::string& text = run.output;
    // The summary is the last line that parses as an object.
    size_t end = text.size();
    // Walks the lines from the end. For output ending in a newline the first piece is empty and
    // fails to parse, so the line before it is tried next. The false argument makes bad JSON a
    // discarded value instead of an exception, and log lines are simply skipped.
    while (end > 0) {
        size_t start = text.rfind('\n', end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        auto j = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
        if (j.is_object()) {
            r.summary = j;
            break;
        }
        if (start == 0) break;
        end = start - 1;
    }
    return r;
}

TEST(AutopilotRun, SameSeedSameWorldOtherSeedOtherWorld) {
    if (!std::getenv("TANKYARD_BIN")) GTEST_SKIP() << "TANKYARD_BIN is not set";
    RunResult a = RunAutopilot(11, 60);
    RunResult b = RunAutopilot(11, 60);
    RunResult c = RunAutopilot(12, 60);
    for (const RunResult* r : {&a, &b, &c}) {
        ASSERT_EQ(r->exitCode, 0);
        // Has to come before the comparisons: indexing a missing key gives null, and two nulls
        // would count as the same world.
        ASSERT_TRUE(r->summary.contains("worldHash")) << r->summary.dump();
    }
    EXPECT_NEAR(a.summary["seconds"].get<double>(), 60.0, 0.05);
    EXPECT_GT(a.summary["shots"].get<int>(), 0) << "the tank fought: " << a.summary.dump();
    EXPECT_EQ(a.summary["worldHash"], b.summary["worldHash"]);
    EXPECT_EQ(a.summary["killsTotal"], b.summary["killsTotal"]);
    EXPECT_EQ(a.summary["shots"], b.summary["shots"]);
    EXPECT_NE(a.summary["worldHash"], c.summary["worldHash"]);
}

}  // namespace
}  // namespace worldtest
