#include "UiTestKit.h"

#include "engine/ui/LayoutGroup.h"

#include <cmath>

using namespace uitest;
using engine::Vec3;

namespace {

using Layout = UiScene;

struct PlaceCase {
    const char* name;
    NodeRect node;
    float scale;
    ui::Rect expected;  // screen pixels, y up
};

// A 400 x 200 panel in the middle of a 1080 x 1920 screen spans x 340..740, y 860..1060.
TEST_F(Layout, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    const PlaceCase cases[] = {
        {"centred", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}}, 1, {490, 935, 100, 50}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, 1, {350, 880, 100, 50}},
        {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, 1, {630, 990, 100, 50}},
        {"stretched with margins", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}}, 1, {350, 880, 380, 160}},
        {"top bar", {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 30}}, 1, {340, 1030, 400, 30}},
        {"right half, off-centre pivot", {{.5f, 0}, {1, 1}, {0, 0}, {5, 0}, {0, 0}}, 1, {545, 860, 200, 200}},
        {"pivot top-left at the centre", {{.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 50}}, 1, {540, 910, 100, 50}},
        {"local scale grows about the pivot", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}}, 2, {440, 910, 200, 100}},
        {"local scale with a corner pivot", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}}, 0.5f, {340, 860, 50, 25}},
    };
    GameObject* canvas = Canvas("canvas");
    GameObject* panel = Node("panel", canvas, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 200}});
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* n = Node(c.name, panel, c.node);
        n->transform()->SetLocalScale({c.scale, c.scale, 1});
        Frame();
        ExpectRect(ScreenRect(n), c.expected);
        scene.DestroyImmediate(n);
    }
}

struct ScreenCase {
    Vec2 screen;
    float match;
    float scale;
};

// The screens are made for 1080 x 1920; other windows scale them, and widgets anchored to
// a corner stay in that corner of the window.
TEST_F(Layout, ScalerFitsTheReferenceResolutionToTheWindow) {
    const ScreenCase cases[] = {
        {{1080, 1920}, 0.5f, 1},
        {{540, 960}, 0.5f, 0.5f},
        {{2160, 3840}, 0.5f, 2},
        {{1920, 1080}, 0.5f, 1},           // landscape: width and height pull equally
        {{2160, 1920}, 0.5f, std::sqrt(2.f)},
        {{1440, 1920}, 0, 1440.f / 1080},  // match the width
        {{1440, 1920}, 1, 1},              // match the height
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        SetScreen(c.screen);
        GameObject* canvas = Canvas("canvas");
        canvas->GetComponent<ui::CanvasScaler>()->matchWidthOrHeight = c.match;
        GameObject* tr = Node("topRight", canvas, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 60}});
        GameObject* bl = Node("bottomLeft", canvas, {{0, 0}, {0, 0}, {0, 0}, {20, 10}, {100, 60}});
        GameObject* full = Node("full", canvas, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
        Frame();
        const float s = c.scale;
        EXPECT_NEAR(canvas->GetComponent<ui::Canvas>()->scaleFactor(), s, 1e-4f);
        ExpectRect(ScreenRect(tr), {c.screen.x - 100 * s, c.screen.y - 60 * s, 100 * s, 60 * s}, 1e-2f);
        ExpectRect(ScreenRect(bl), {20 * s, 10 * s, 100 * s, 60 * s}, 1e-2f);
        ExpectRect(ScreenRect(full), {0, 0, c.screen.x, c.screen.y}, 1e-2f);
        // Nested canvases answer their root's scale (the joystick divides by it).
        GameObject* nested = Canvas("nested", 0, true, canvas);
        EXPECT_NEAR(nested->GetComponent<ui::Canvas>()->scaleFactor(), s, 1e-4f);
        scene.DestroyImmediate(canvas);
    }
}

TEST_F(Layout, ConstantPixelSizeAndResizingTheWindow) {
    GameObject* canvas = Canvas("canvas");
    auto* scaler = canvas->GetComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 1.5f;
    GameObject* tr = Node("topRight", canvas, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
    Frame();
    ExpectRect(ScreenRect(tr), {1080 - 150, 1920 - 150, 150, 150});
    // The window is resized: the next frame's layout follows.
    engine::Input::SetScreenSize(800, 600);
    Frame();
    ExpectRect(ScreenRect(tr), {800 - 150, 600 - 150, 150, 150});
}

// Tweens and flying icons move a widget's Transform; the layout keeps the move instead of
// snapping the widget back.
TEST_F(Layout, MovingTheTransformIsKeptByTheNextLayout) {
    GameObject* canvas = Canvas("canvas");
    GameObject* icon = Node("icon", canvas, {{0, 0}, {0, 0}, {.5f, .5f}, {100, 100}, {50, 50}});
    Frame();
    Vec3 p = icon->transform()->localPosition();
    icon->transform()->SetLocalPosition(p + Vec3(30, -20, 0));
    Frame();
    ExpectVec(Rt(icon)->anchoredPosition, {130, 80});
    ExpectRect(ScreenRect(icon), {105, 55, 50, 50});
    Frame();
    ExpectRect(ScreenRect(icon), {105, 55, 50, 50});
}

// A node hidden before its first layout (a joystick base shown only under a finger) must
// land where asked when code places it, not where an empty parent rectangle would put it.
TEST_F(Layout, HiddenNodePlacedByCodeLandsWhereAsked) {
    GameObject* canvas = Canvas("canvas");
    // A centred pivot: the zone's rectangle starts at (-300, -400) from its pivot.
    GameObject* zone = Node("zone", canvas, {{0, 0}, {0, 0}, {.5f, .5f}, {300, 400}, {600, 800}});
    GameObject* base = Node("base", zone, {{0, 0}, {0, 0}, {.5f, .5f}, {0, 0}, {200, 200}});
    base->SetActive(false);
    Frame();
    Rt(base)->SetAnchoredPosition({300, 400});  // from the zone's bottom-left: its centre
    Vec3 world = base->transform()->position();
    EXPECT_NEAR(world.x, 300, 1e-3f);
    EXPECT_NEAR(world.y, 400, 1e-3f);
    base->SetActive(true);
    Frame();
    ExpectRect(ScreenRect(base), {200, 300, 200, 200});
}

TEST_F(Layout, VerticalGroupStacksChildrenFromTheTop) {
    GameObject* canvas = Canvas("canvas");
    GameObject* list = Node("list", canvas, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 500}});
    auto* group = list->AddComponent<ui::VerticalLayoutGroup>();
    group->padding = {10, 0, 20, 0};
    group->spacing = 5;
    GameObject* a = Node("a", list, {.size = {100, 50}});
    GameObject* hidden = Node("hidden", list, {.size = {100, 999}});
    hidden->SetActive(false);
    GameObject* b = Node("b", list, {.size = {80, 30}});
    GameObject* c = Node("c", list, {.size = {100, 40}});
    Frame();
    // Top of the screen is y 1920; the list starts at x 0.
    ExpectRect(ScreenRect(a), {10, 1920 - 20 - 50, 100, 50});
    ExpectRect(ScreenRect(b), {10, 1920 - 75 - 30, 80, 30});
    ExpectRect(ScreenRect(c), {10, 1920 - 110 - 40, 100, 40});

    // Centred children, and a fitter that sizes the list to them.
    group->childAlignment = ui::TextAnchor::UpperCenter;
    auto* fit = list->AddComponent<ui::ContentSizeFitter>();
    fit->verticalFit = ui::FitMode::PreferredSize;
    Frame();
    EXPECT_NEAR(Rt(list)->size().y, 20 + 50 + 5 + 30 + 5 + 40, 1e-3f);
    EXPECT_NEAR(ScreenRect(b).x, 10 + (290 - 80) / 2.f, 1e-3f);
}

TEST_F(Layout, HorizontalGroupSharesSpareWidthWhenItControlsItsChildren) {
    GameObject* canvas = Canvas("canvas");
    GameObject* row = Node("row", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {330, 100}});
    auto* group = row->AddComponent<ui::HorizontalLayoutGroup>();
    group->spacing = 15;
    group->childControlWidth = group->childForceExpandWidth = true;
    group->childControlHeight = group->childForceExpandHeight = true;
    GameObject* k[3];
    for (int i = 0; i < 3; ++i) k[i] = Node("k" + std::to_string(i), row, {.size = {50, 20}});
    Frame();
    for (int i = 0; i < 3; ++i) ExpectRect(ScreenRect(k[i]), {float(i) * 115, 0, 100, 100});
}

TEST_F(Layout, GridFillsRowsFromTheTopLeft) {
    GameObject* canvas = Canvas("canvas");
    GameObject* grid = Node("grid", canvas, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {350, 600}});
    auto* g = grid->AddComponent<ui::GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 20};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Node("c" + std::to_string(i), grid));
    Frame();
    // (350 + 10) / 110 gives three columns; seven cells make three rows.
    EXPECT_EQ(g->GridShape(7, 350), Vec2(3, 3));
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        float x = float(i % 3) * 110, top = 1920 - float(i / 3) * 100;
        ExpectRect(ScreenRect(cells[size_t(i)]), {x, top - 80, 100, 80});
    }
    g->constraint = ui::GridConstraint::FixedColumnCount;
    g->constraintCount = 2;
    EXPECT_EQ(g->GridShape(7, 350), Vec2(2, 4));
    g->constraint = ui::GridConstraint::FixedRowCount;
    EXPECT_EQ(g->GridShape(7, 350), Vec2(4, 2));
    EXPECT_EQ(g->GridShape(0, 350), Vec2(0, 0));
}

}  // namespace
