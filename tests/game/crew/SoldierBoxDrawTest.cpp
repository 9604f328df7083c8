// The weighted draw of a soldier box: frequencies follow the weights, rows without weight
// are never drawn, and a box whose weights add up to nothing draws nothing.
#include "engine/scene/Log.h"
#include "game/crew/SoldierBoxDraw.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using game::SoldierBoxTableData;

// Weights are turned into table rows and drawn from with a number source passed in by the test,
// which makes the draw either statistical or fully scripted. A seeded generator checks the
// frequencies, a fixed number checks which row is picked, and a source that must not be called
// checks boxes without usable weight. The result is an index into the rows, or -1 when there is
// nothing to draw.
std::vector<SoldierBoxTableData> Rows(const std::vector<int>& rates) {
    std::vector<SoldierBoxTableData> rows;
    for (size_t i = 0; i < rates.size(); ++i) {
        SoldierBoxTableData r;
        r.BoxId = 7;
        r.SoldierId = 100 + static_cast<int>(i);
        r.Rate = rates[i];
        rows.push_back(r);
    }
    return rows;
}

TEST(SoldierBoxDraw, FrequenciesOverManyDrawsFollowTheWeights) {
    struct Case {
        std::vector<int> rates;
    };
    // The weights need not add up to 100: the last set sums to 98, so its first row is expected at
    // 20/98, about 0.204.
    const Case cases[] = {{{70, 20, 10}}, {{1, 1, 1, 1}}, {{0, 5, 0, 15}}, {{20, 20, 15, 15, 15, 7, 1, 1, 1, 1, 1, 1}}};
    for (const Case& c : cases) {
        std::mt19937 source(12345);
        // The source must return a number from 0 to n - 1, and n must be at least 1, or the
        // distribution's range would be invalid.
        auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(source); };
        const auto rows = Rows(c.rates);
        std::vector<int> hits(rows.size(), 0);
        constexpr int kDraws = 200000;
        for (int i = 0; i < kDraws; ++i) {
            const int k = game::DrawSoldierBoxRow(rows, below);
            ASSERT_GE(k, 0);
            ASSERT_LT(k, static_cast<int>(rows.size()));
            ++hits[static_cast<size_t>(k)];
        }
        int sum = 0;
        for (int r : c.rates) sum += r;
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            const double expected = static_cast<double>(c.rates[i]) / sum;
            // For 200000 draws the standard deviation of a share is at most about 0.0011, so 0.006
            // leaves more than five of them. The fixed seed keeps the outcome repeatable with the
            // same library.
            EXPECT_NEAR(static_cast<double>(hits[i]) / kDraws, expected, 0.006);
            if (c.rates[i] == 0) {
                EXPECT_EQ(hits[i], 0);
            }
        }
    }
}

TEST(SoldierBoxDraw, TheDrawnNumberPicksTheFirstRowWhoseRunningSumExceedsIt) {
    const auto rows = Rows({0, 3, 0, 2, -4, 5});  // a negative weight counts as none
    struct Case {
        int drawn;
        int row;
    };
    // The running sums are 0, 3, 3, 5, 5, 10. Drawn 2 is below 3 and gives row 1; drawn 3 is not,
    // so it goes on to row 3. Were -4 added in, the total would be 6 instead of 10.
    const Case cases[] = {{0, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 5}, {9, 5}};
    for (const Case& c : cases) {
        // Stays -1 if the source is never called, so the check for 10 also proves that a number
        // was asked for.
        int asked = -1;
        const int k = game::DrawSoldierBoxRow(rows, [&](int n) {
            asked = n;
            return c.drawn;
        });
        EXPECT_EQ(asked, 10) << "the draw is below the sum of the usable weights";
        EXPECT_EQ(k, c.row) << "drawn " << c.drawn;
    }
}

TEST(SoldierBoxDraw, WeightsSummingToNothingDrawNothingAndSaySo) {
    for (const auto& rates : {std::vector<int>{}, std::vector<int>{0, 0}, std::vector<int>{-3, 0}}) {
        engine::LogCapture log;
        bool asked = false;
        EXPECT_EQ(game::DrawSoldierBoxRow(Rows(rates), [&](int) {
            asked = true;
            return 0;
        }), -1);
        EXPECT_FALSE(asked) << "no number is drawn for an empty range";
        EXPECT_TRUE(log.Contains("nothing is drawn"));
    }
}

}  // namespace
