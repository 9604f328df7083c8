// The UI gallery as content: it loads without a problem, its sections fit the portrait
// screen at the phone sizes it is judged at without running into each other, and its
// scroll list, counters and joysticks are alive.
#include "app/GameApp.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/tween/RollingNumber.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Loads the gallery scene at three portrait sizes and checks its layout and its live widgets.
// SetUp fixes the screen size first, then builds the scene and ticks it, so the tests start from
// rectangles that have been laid out. They look widgets up by path through Rect and compare
// rectangles with Inside, while InScrollContent exempts the rows that a scroll list clips. Without
// TANK_ASSETS in the environment each case is skipped.
const char* kSections[] = {"Gallery_Icons", "Gallery_Images", "Gallery_Texts", "Gallery_Controls", "Gallery_Lists", "Gallery_Joysticks"};

class Gallery : public ::testing::TestWithParam<Vec2> {
protected:
    Scene scene;
    GameObject* root = nullptr;

    void SetUp() override {
        const char* assets = std::getenv("TANK_ASSETS");
        // The skip returns from SetUp with root still null. GoogleTest then leaves out the test
        // body but still runs TearDown.
        if (!assets) GTEST_SKIP() << "TANK_ASSETS is not set";
        Resources::SetRoot(assets);
        app::RegisterAllTypes();
        Vec2 size = GetParam();
        // The size has to be set before the scene is built and ticked, since the layout is
        // computed from it.
        Screen::Set(int(size.x), int(size.y));
        Input::SetScreenSize(int(size.x), int(size.y));
        auto tpl = Template::Load("Scenes/ui_gallery");
        ASSERT_TRUE(tpl);
        std::vector<std::string> problems = BuildForCheck(scene, *tpl);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        root = Instantiate(tpl);
        ASSERT_TRUE(root);
        for (int i = 0; i < 3; ++i) scene.Tick(1.f / 60);
    }
    void TearDown() override { Screen::Reset(); }

    // Gives null both for an unknown path and for a node without a RectTransform.
    ui::RectTransform* Rect(const std::string& path) const {
        Transform* t = root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<ui::RectTransform>() : nullptr;
    }
};

// The slack widens the outer rectangle on all four sides to absorb rounding. With 0.5, a left edge
// at -0.4 passes against 0 and one at -0.6 fails.
bool Inside(const ui::Rect& inner, const ui::Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.max().x <= outer.max().x + slack &&
           inner.max().y <= outer.max().y + slack;
}

// Only graphics under the list's content count. The list's own background or scrollbar lies
// outside the content and must still fit its panel.
bool InScrollContent(const ui::Graphic& g) {
    auto* scroll = g.GetComponentInParent<ui::ScrollRect>();
    ui::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    return content && g.transform()->IsChildOf(content->transform());
}

TEST_P(Gallery, SectionsFitTheScreenAndKeepTheirContentInside) {
    Vec2 screen = GetParam();
    ui::Rect screenRect{0, 0, screen.x, screen.y};
    std::vector<ui::Rect> placed;
    for (const char* name : kSections) {
        SCOPED_TRACE(name);
        ui::RectTransform* section = Rect(std::string("GalleryCanvas/") + name);
        ASSERT_TRUE(section);
        ui::Rect r = section->ScreenRect();
        EXPECT_TRUE(Inside(r, screenRect)) << "off screen";
        // The area is compared, so sections that merely share an edge pass with a width or height
        // of 0. Checking each section against the earlier ones covers every pair once.
        for (const ui::Rect& other : placed) EXPECT_EQ(r.Intersect(other).width * r.Intersect(other).height, 0.f) << "overlaps a section above";
        placed.push_back(r);
        // Every widget in a section stays on its panel, except the rows the scroll list clips.
        std::vector<ui::Graphic*> graphics;
        section->gameObject()->GetComponentsInChildren(graphics);
        for (ui::Graphic* g : graphics) {
            if (InScrollContent(*g)) continue;
            EXPECT_TRUE(Inside(g->rectTransform()->ScreenRect(), r)) << g->gameObject()->name() << " sticks out of its panel";
        }
    }
}

TEST_P(Gallery, ScrollListHoldsFiftyRowsAndScrollsToTheLast) {
    auto* scroll = Rect("GalleryCanvas/Gallery_Lists/Scroll")->GetComponent<ui::ScrollRect>();
    ASSERT_TRUE(scroll && scroll->content);
    ASSERT_EQ(scroll->content->transform()->childCount(), 50);
    // In this call 1 means the end of the list, where row 49, the last of fifty, must lie inside
    // the viewport.
    scroll->SetVerticalNormalizedPosition(1);
    scene.Tick(1.f / 60);
    ui::Rect view = scroll->viewport->ScreenRect();
    ui::Rect last = scroll->content->transform()->GetChild(49)->gameObject()->GetComponent<ui::RectTransform>()->ScreenRect();
    EXPECT_TRUE(Inside(last, view, 1.f)) << "the last row comes into view";
}

TEST_P(Gallery, CountersRollAndJoysticksOfEveryKindAreThere) {
    auto* gold = Rect("GalleryCanvas/Gallery_Controls/GoldCounter/Value")->GetComponent<ui::Text>();
    auto* oil = Rect("GalleryCanvas/Gallery_Controls/OilCounter/Value")->GetComponent<ui::Text>();
    std::string goldStart = gold->text;
    // Half a second in, the text must have moved on from its start. The 90 ticks after that bring
    // the total to 2 seconds, by which time the roll must have stopped exactly on its target.
    for (int i = 0; i < 30; ++i) scene.Tick(1.f / 60);
    EXPECT_NE(gold->text, goldStart) << "rolling";
    for (int i = 0; i < 90; ++i) scene.Tick(1.f / 60);
    EXPECT_EQ(gold->text, "1250");
    EXPECT_EQ(oil->text, "37/50");
    std::vector<ui::Joystick*> sticks;
    root->GetComponentsInChildren(sticks);
    // One flag for each joystick class, set if at least one stick matches. dynamic_cast also
    // accepts derived classes, so a kind that inherited from another would set both flags.
    bool kinds[4] = {};
    for (ui::Joystick* j : sticks) {
        kinds[0] |= dynamic_cast<ui::FixedJoystick*>(j) != nullptr;
        kinds[1] |= dynamic_cast<ui::FloatingJoystick*>(j) != nullptr;
        kinds[2] |= dynamic_cast<ui::DynamicJoystick*>(j) != nullptr;
        kinds[3] |= dynamic_cast<ui::VariableJoystick*>(j) != nullptr;
        EXPECT_TRUE(j->background && j->handle) << j->gameObject()->name();
    }
    EXPECT_TRUE(kinds[0] && kinds[1] && kinds[2] && kinds[3]);
}

// The first two sizes share the 9:16 shape at different scales, and 720 x 1600 is a taller 9:20.
// GoogleTest allows only letters, digits and underscores in these names, hence the whole numbers
// joined by x.
INSTANTIATE_TEST_SUITE_P(PhoneSizes, Gallery, ::testing::Values(Vec2(540, 960), Vec2(1080, 1920), Vec2(720, 1600)),
                         [](const auto& info) { return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y)); });

}  // namespace
