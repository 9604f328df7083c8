// The automatic 3D render scale: down the ladder while frames are over budget, back up
// only when the step above is predicted to fit, never past either end; and the setting.
#include "engine/render/RenderScale.h"

#include <gtest/gtest.h>

using engine::RenderScale;

namespace {

constexpr float kBudget = 1.f / 60;

// Feeds `n` frames of `seconds`; returns how many changed the scale.
int Feed(RenderScale& rs, int n, float seconds) {
    int changes = 0;
    for (int i = 0; i < n; ++i) changes += rs.AddFrame(seconds) ? 1 : 0;
    return changes;
}

TEST(RenderScale, StepsDownWhileFramesAreSlowAndStopsAtTheBottom) {
    RenderScale rs = RenderScale::Automatic(60);
    EXPECT_FLOAT_EQ(rs.scale(), 1.f);
    Feed(rs, RenderScale::kDownFrames - 1, kBudget * 1.5f);
    EXPECT_FLOAT_EQ(rs.scale(), 1.f) << "half a second is needed before stepping";
    Feed(rs, 1, kBudget * 1.5f);
    EXPECT_FLOAT_EQ(rs.scale(), RenderScale::kLadder[1]);
    Feed(rs, RenderScale::kDownFrames * 20, kBudget * 3);
    EXPECT_FLOAT_EQ(rs.scale(), RenderScale::kLadder[RenderScale::kSteps - 1]);
}

TEST(RenderScale, OneLongFrameAmongQuickOnesDoesNotStepDown) {
    RenderScale rs = RenderScale::Automatic(60);
    rs.AddFrame(0.5f);  // a stage loading
    Feed(rs, RenderScale::kDownFrames * 4, kBudget * 0.5f);
    EXPECT_FLOAT_EQ(rs.scale(), 1.f);
}

TEST(RenderScale, StepsUpOnlyWhenTheLargerPictureIsPredictedToFit) {
    struct Case {
        const char* name;
        float frame;       // measured at the lower step
        bool stepsUp;
    };
    // From 0.75 to 0.875 the pixels grow by (0.875 / 0.75)^2, about 1.36.
    for (const Case& c : {Case{"plenty of room", kBudget * 0.4f, true}, Case{"would land over budget", kBudget * 0.8f, false}}) {
        SCOPED_TRACE(c.name);
        RenderScale rs = RenderScale::Automatic(60);
        Feed(rs, RenderScale::kDownFrames * 2, kBudget * 2);
        ASSERT_FLOAT_EQ(rs.scale(), RenderScale::kLadder[2]);
        Feed(rs, RenderScale::kUpFrames, c.frame);
        EXPECT_FLOAT_EQ(rs.scale(), c.stepsUp ? RenderScale::kLadder[1] : RenderScale::kLadder[2]);
    }
    RenderScale top = RenderScale::Automatic(60);
    EXPECT_EQ(Feed(top, RenderScale::kUpFrames * 3, 0.001f), 0) << "nothing above full scale";
}

TEST(RenderScale, FixedScaleNeverMovesAndTheSettingPicksTheMode) {
    RenderScale fixed = RenderScale::Fixed(0.75f);
    EXPECT_EQ(Feed(fixed, 300, kBudget * 4), 0);
    EXPECT_FLOAT_EQ(fixed.scale(), 0.75f);

    struct Case {
        const char* text;
        bool automatic;
        float scale;
    };
    for (const Case& c : {Case{"auto", true, 1}, Case{"", true, 1}, Case{"0.5", false, 0.5f}, Case{"1", false, 1},
                          Case{"3", false, 1}, Case{"-1", true, 1}, Case{"half", true, 1}, Case{"0.5x", true, 1}}) {
        SCOPED_TRACE(c.text);
        RenderScale rs = RenderScale::FromSetting(c.text, 60);
        EXPECT_EQ(rs.automatic(), c.automatic);
        EXPECT_FLOAT_EQ(rs.scale(), c.scale);
    }
}

}  // namespace
