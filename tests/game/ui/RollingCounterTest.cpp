// Rolling counters: the numbers a currency text shows while it counts to a new total, and
// the value it ends on.
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/tween/RollingNumber.h"
#include "game/ui/tween/RollingSlider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

// Plays rolling counters and a slider in a scene, one fixed tick of a sixtieth of a second at a
// time, and reads back what was written. PlayToTime sets up a roll and the ticks after it do the
// moving, so the tests start a roll first and then count frames as time: 60 ticks are one second.
// The step arithmetic has a test of its own that needs no scene.
constexpr float kFrame = 1.f / 60;

struct RollingNumberTest : ::testing::Test {
    Scene scene;
    ui::Text* text = nullptr;
    RollingNumber* counter = nullptr;

    void SetUp() override {
        GameObject* go = scene.CreateGameObject("GoldCount");
        go->AddComponent<ui::RectTransform>();
        text = go->AddComponent<ui::Text>();
        // A word that no roll writes, so a text that was never touched can be recognised.
        text->text = "start";
        counter = go->AddComponent<RollingNumber>();
        // One tick goes by before a roll starts, so the component has already been through its
        // first frame.
        scene.Tick(kFrame);
    }
    // Every text written, one per frame, until the text stops changing for a while.
    std::vector<std::string> Run(int maxFrames = 400) {
        std::vector<std::string> shown;
        // All maxFrames ticks are run, so the last entry is what stands once the roll is over; 120
        // ticks give a one-second roll twice the time it needs.
        for (int i = 0; i < maxFrames; ++i) {
            scene.Tick(kFrame);
            shown.push_back(text->text);
        }
        return shown;
    }
};

TEST_F(RollingNumberTest, CountsInWholeStepsAndEndsOnTheTarget) {
    struct Case {
        int from, to, maxCount;
        const char* last;
    };
    // The cases count up, down, across zero and by a single unit. A capacity of 0 shows the plain
    // number, while 20 adds it after a slash, as in "7/20".
    const Case cases[] = {{100, 250, 0, "250"}, {50, 10, 0, "10"}, {0, 7, 20, "7/20"}, {-30, 30, 0, "30"}, {999, 1000, 0, "1000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        counter->PlayToTime(c.from, c.to, c.maxCount);
        std::vector<std::string> shown = Run(120);
        EXPECT_EQ(shown.back(), c.last);
        EXPECT_EQ(counter->m_currentValue, float(c.to));
        // Monotonic toward the target, whole numbers only.
        int prev = c.from;
        for (const std::string& s : shown) {
            // Drops the capacity, so "7/20" is compared as 7.
            std::string num = c.maxCount ? s.substr(0, s.find('/')) : s;
            // Checked before stoi, which would stop at the point and quietly turn "12.5" into 12.
            ASSERT_EQ(num.find('.'), std::string::npos) << s;
            int v = std::stoi(num);
            if (c.to >= c.from) EXPECT_GE(v, prev) << s;
            else EXPECT_LE(v, prev) << s;
            EXPECT_TRUE(c.to >= c.from ? v <= c.to : v >= c.to) << "never past the target: " << s;
            prev = v;
        }
    }
}

TEST_F(RollingNumberTest, TakesTheDurationAtSixtyFramesASecond) {
    counter->PlayToTime(100, 250, 0);
    std::vector<std::string> shown = Run(90);
    int firstFinal = -1;
    for (int i = 0; i < int(shown.size()); ++i)
        if (shown[i] == "250") {
            // Entry i was recorded after i + 1 ticks, hence the added one.
            firstFinal = i + 1;
            break;
        }
    // Moving at the speed that covers the distance in one second, it reaches 250 near the
    // 60th frame and keeps writing it until its time is up.
    EXPECT_GE(firstFinal, 58);
    EXPECT_LE(firstFinal, 62);
    // Entry 30 follows 31 ticks: 100 + 150 * 31 / 60 is 177.5, and the check accepts whatever
    // begins with 17.
    EXPECT_EQ(shown[30].substr(0, 2), "17") << "half way at half time: " << shown[30];
    text->text = "changed elsewhere";
    Run(2);
    EXPECT_EQ(text->text, "changed elsewhere") << "the roll has ended and writes no more";
}

TEST_F(RollingNumberTest, EqualValuesWriteTheCapacityFormatEveryFrame) {
    counter->PlayToTime(7, 7, 20);
    scene.Tick(kFrame);
    EXPECT_EQ(text->text, "7/20");
    // Wiping the text shows that the next frame really writes again, although the value has not
    // changed.
    text->text = "";
    scene.Tick(kFrame);
    EXPECT_EQ(text->text, "7/20") << "written again on the next frame";
}

// A roll asked for while the object is inactive is dropped, not postponed: showing the object
// again starts nothing.
TEST_F(RollingNumberTest, AHiddenCounterChangesNoText) {
    counter->gameObject()->SetActive(false);
    counter->PlayToTime(0, 500, 0);
    counter->gameObject()->SetActive(true);
    Run(90);
    EXPECT_EQ(text->text, "start");
}

// The second call comes 20 ticks into a one-second roll, so the first is still under way and must
// not bring back its own target of 100.
TEST_F(RollingNumberTest, ASecondRollEndsOnTheLaterTarget) {
    counter->PlayToTime(0, 100, 0);
    Run(20);
    counter->PlayToTime(40, 300, 0);
    std::vector<std::string> shown = Run(120);
    EXPECT_EQ(shown.back(), "300");
}

// With no duration there is no finite speed to cover the 80 units, so the first tick has to land
// on the target directly.
TEST_F(RollingNumberTest, ZeroDurationJumpsStraightToTheTarget) {
    counter->m_During = 0;
    counter->PlayToTime(10, 90, 0);
    scene.Tick(kFrame);
    EXPECT_EQ(text->text, "90");
    Run(3);
    EXPECT_EQ(text->text, "90");
}

// The distance is positive in both directions and the result never passes the end: from 9 to 10 by
// 3 gives 10, not 12, and from 11 to 10 gives 10, not 8.
TEST(RollingSteps, GetMovedValue) {
    struct Case {
        float start, end, distance, expected;
    };
    const Case cases[] = {{0, 10, 3, 3}, {10, 0, 3, 7}, {5, 5, 1, 5}, {9, 10, 3, 10}, {11, 10, 3, 10}, {0, 10, 10, 10}};
    for (const Case& c : cases) EXPECT_EQ(RollingNumber::GetMovedValue(c.start, c.end, c.distance), c.expected) << c.start << "->" << c.end;
}

TEST(RollingSliderTest, GlidesToTheTargetWithoutRounding) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("Exp");
    go->AddComponent<ui::RectTransform>();
    auto* slider = go->AddComponent<ui::Slider>();
    // Puts the target of 700 inside the slider's range.
    slider->maxValue = 1000;
    auto* roll = go->AddComponent<RollingSlider>();
    roll->m_During = 0.5f;
    scene.Tick(kFrame);
    roll->PlayToTime(200, 700);
    std::vector<float> values;
    for (int i = 0; i < 60; ++i) {
        scene.Tick(kFrame);
        values.push_back(slider->value());
    }
    EXPECT_FLOAT_EQ(values.back(), 700);
    EXPECT_FLOAT_EQ(roll->m_currentValue, 700);
    bool fractional = false;
    for (size_t i = 1; i < values.size(); ++i) {
        EXPECT_GE(values[i], values[i - 1]);
        // Covering 500 units in half a second takes about 16.67 per tick, so most steps fall
        // between whole numbers.
        fractional |= values[i] != float(int(values[i]));
    }
    EXPECT_TRUE(fractional) << "a slider moves smoothly, not in whole steps";
}

}  // namespace
