// The UI helpers shared by the screens: placing world points on a canvas, the four layer
// attach helpers and the tutorial focus.
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/CommonFunc.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace game;

namespace {

// Checks the shared UI helpers on a small live scene with a camera, a full-screen canvas and plain
// image widgets. One fixture serves the three groups of tests under three alias names. The attach
// nodes, the UIManager state and the screen size are global, so TearDown resets them between
// tests. Tests change the scene, tick it, and then read screen rectangles, raycasts or draw items,
// because these follow from the last tick.
constexpr int kW = 540, kH = 960;

// A camera at the origin looking along +Z and a root canvas over the whole screen (one UI
// unit per pixel, local origin at the screen centre).
struct CanvasFixture : ::testing::Test {
    Scene scene;
    Camera* camera = nullptr;
    ui::Canvas* canvas = nullptr;

    void SetUp() override {
        Screen::Set(kW, kH);
        // Screen and Input are told the size separately and must agree for widget positions and
        // touches to match.
        Input::SetScreenSize(kW, kH);
        GameObject* cam = scene.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        GameObject* c = scene.CreateGameObject("Canvas");
        c->AddComponent<ui::RectTransform>();
        canvas = c->AddComponent<ui::Canvas>();
        c->AddComponent<ui::GraphicRaycaster>();
        scene.Tick(1.f / 60);
    }
    void TearDown() override {
        // The registry outlives the scene. Without this reset a layer registered by one test would
        // still be set in the next, and the tests for unregistered layers need it empty.
        CommonFunc::attachNodes() = {};
        UIManager::ResetForTests();
        Screen::Reset();
    }

    ui::RectTransform* Widget(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, Color color) {
        GameObject* go = scene.CreateGameObject(name, parent);
        auto* rt = go->AddComponent<ui::RectTransform>();
        rt->anchoredPosition = pos;
        // The size is the real one only while the anchors coincide. On a stretched widget it is
        // added to the parent's size, which is why the layers and the dimmer are created with 0 x
        // 0.
        rt->sizeDelta = size;
        go->AddComponent<ui::Image>()->color = color;
        return rt;
    }
};

using WorldToUISpace = CanvasFixture;

TEST_F(WorldToUISpace, PointsInFrontMatchTheCameraProjection) {
    for (Vec3 p : {Vec3(0, 0, 10), Vec3(3, -2, 10), Vec3(-4, 5, 20)}) {
        Vec3 s = camera->WorldToScreenPoint(p);
        Vec2 ui = CommonFunc::WorldToUISpace(camera, canvas, p);
        // Screen points count from the corner and canvas points from the centre, so half the size,
        // 270 by 480, is taken off. The point (0, 0, 10) projects to (270, 480) and must come out
        // as (0, 0).
        EXPECT_NEAR(ui.x, s.x - kW / 2.f, 0.05f) << p.x << "," << p.y << "," << p.z;
        EXPECT_NEAR(ui.y, s.y - kH / 2.f, 0.05f) << p.x << "," << p.y << "," << p.z;
    }
}

TEST_F(WorldToUISpace, PointsBehindOrBesideStayOnTheirOwnSide) {
    struct Case {
        Vec3 world;
        int sideX, sideY;  // expected sign of the canvas point (0: centre line)
    };
    // A plain projection mirrors points behind the camera through the centre; an
    // off-screen marker would then point the wrong way.
    const Case cases[] = {
        {{5, 0, -10}, +1, 0}, {{-5, 0, -10}, -1, 0}, {{0, 4, -3}, 0, +1}, {{-2, -6, -30}, -1, -1},
        {{5, 0, 0}, +1, 0},   // exactly beside the camera
        {{0, 0, -10}, 0, 0},  // straight behind: the centre, not infinity
    };
    for (const Case& c : cases) {
        Vec2 ui = CommonFunc::WorldToUISpace(camera, canvas, c.world);
        SCOPED_TRACE(testing::Message() << "world " << c.world.x << "," << c.world.y << "," << c.world.z);
        // A plain projection divides by the depth, which is zero beside the camera. This is
        // asserted before the signs are read, because a NaN fails both comparisons in sign and
        // would pass for -1.
        ASSERT_TRUE(std::isfinite(ui.x) && std::isfinite(ui.y));
        // Half a pixel around the centre line counts as zero, so 0.3 gives 0, 12 gives 1 and -12
        // gives -1.
        auto sign = [](float v) { return std::abs(v) < 0.5f ? 0 : (v > 0 ? 1 : -1); };
        EXPECT_EQ(sign(ui.x), c.sideX) << ui.x;
        EXPECT_EQ(sign(ui.y), c.sideY) << ui.y;
        // A point on the vertical centre line, such as (0, 4, -3), has no side in x and can't be
        // beyond 270, so it is left out of this check.
        if (c.sideX) {
            EXPECT_GT(std::abs(ui.x), kW / 2.f) << "a point behind is off screen";
        }
    }
}

TEST_F(WorldToUISpace, PointOnTheCameraItselfIsTheCentre) {
    // The camera stands at the world origin, so this point has no direction from it and no side to
    // be pushed to.
    Vec2 ui = CommonFunc::WorldToUISpace(camera, canvas, Vec3(0));
    EXPECT_NEAR(ui.x, 0, 0.01f);
    EXPECT_NEAR(ui.y, 0, 0.01f);
}

TEST_F(WorldToUISpace, WorldToUIWorldSpaceIsTheScreenPointAboveTheTarget) {
    Vec3 target{2, 0, 12};
    // The height is added along world Y before projecting, so the point compared here is (2, 1.5,
    // 12).
    Vec3 s = camera->WorldToScreenPoint(target + Vec3(0, 1.5f, 0));
    Vec2 w = CommonFunc::WorldToUIWorldSpace(canvas, target, 1.5f);
    // Here the result is in screen pixels from the corner, so no half size is taken off as it is
    // for WorldToUISpace.
    EXPECT_NEAR(w.x, s.x, 0.01f);
    EXPECT_NEAR(w.y, s.y, 0.01f);
    // A node placed there shows on that very pixel.
    auto* rt = Widget("Marker", canvas->transform(), {0, 0}, {10, 10}, {1, 1, 1, 1});
    scene.Tick(1.f / 60);
    rt->transform()->SetPosition({w.x, w.y, 0});
    // A further tick, so that the rectangle read below reflects the move.
    scene.Tick(1.f / 60);
    EXPECT_NEAR(rt->ScreenRect().center().x, s.x, 0.5f);
    EXPECT_NEAR(rt->ScreenRect().center().y, s.y, 0.5f);
}

TEST_F(WorldToUISpace, NoCameraOrCanvasGivesTheOrigin) {
    // The point lies off the camera's axis, so its ordinary projection could not be zero by
    // chance.
    EXPECT_EQ(CommonFunc::WorldToUISpace(nullptr, canvas, {1, 2, 3}), Vec2(0));
    EXPECT_EQ(CommonFunc::WorldToUISpace(camera, nullptr, {1, 2, 3}), Vec2(0));
}

// ---------------------------------------------------------------- attach helpers

using AttachHelpers = CanvasFixture;

TEST_F(AttachHelpers, EachHelperParentsUnderItsLayerAndClearsTheSizeDelta) {
    // Pairs a slot of the registry, as a pointer to member, with the helper that should read it,
    // so one loop can check every pair.
    struct Layer {
        const char* name;
        Ref<Transform> CommonFunc::UiAttachNodes::*node;
        void (*attach)(GameObject*);
    };
    const Layer layers[] = {
        {"tr_Popup", &CommonFunc::UiAttachNodes::tr_Popup, &CommonFunc::UIChildPopupAttach_Up},
        {"PopupManager", &CommonFunc::UiAttachNodes::PopupManager, &CommonFunc::UIChildPopupAttach},
        {"PlayUI", &CommonFunc::UiAttachNodes::PlayUI, &CommonFunc::UIChildPlayAttach},
        {"GlobalUI", &CommonFunc::UiAttachNodes::GlobalUI, &CommonFunc::UIChildGlobalAttach},
    };
    // Every layer is registered before the first attach. A helper that reads a neighbour's slot
    // then finds a valid but wrong parent, and the parent check names it.
    for (const Layer& l : layers) {
        SCOPED_TRACE(l.name);
        auto* layer = Widget(l.name, canvas->transform(), {0, 0}, {0, 0}, {1, 1, 1, 0});
        layer->SetStretch();
        CommonFunc::attachNodes().*l.node = layer->transform();
    }
    for (const Layer& l : layers) {
        SCOPED_TRACE(l.name);
        auto* popup = Widget(std::string("Popup under ") + l.name, nullptr, {0, 0}, {300, 200}, {1, 1, 1, 1});
        // The anchors are stretched while the size delta is still 300 x 200. Left like that under
        // a 540 x 960 layer the popup would measure 840 x 1160, so the final size check fails if
        // the helper doesn't clear the delta.
        popup->SetAnchors({0, 0}, {1, 1});
        popup->transform()->SetLocalPosition({0, 0, 0});
        l.attach(popup->gameObject());
        EXPECT_EQ(popup->transform()->parent(), (CommonFunc::attachNodes().*l.node).Get());
        EXPECT_EQ(popup->sizeDelta, Vec2(0, 0));
        scene.Tick(1.f / 60);
        // Stretched with no size delta: the popup covers its layer, which covers the screen.
        EXPECT_EQ(popup->ScreenRect().size(), Vec2(kW, kH));
    }
}

TEST_F(AttachHelpers, UpperPopupLayerComesFromTheUIRootWhenNothingIsRegistered) {
    GameObject* root = scene.CreateGameObject("UIRoot", canvas->transform());
    root->AddComponent<ui::RectTransform>();
    auto* ui = root->AddComponent<UIManager>();
    auto* upper = Widget("PopupUp", root->transform(), {0, 0}, {0, 0}, {1, 1, 1, 0});
    // The tr_Popup slot in attachNodes stays unset here, so the layer is expected to come from
    // this reference in the UIManager.
    ui->tr_Popup.Reset(upper->transform());
    auto* popup = Widget("UIPopup_Revival", nullptr, {0, 0}, {640, 480}, {1, 1, 1, 1});
    CommonFunc::UIChildPopupAttach_Up(popup->gameObject());
    EXPECT_EQ(popup->transform()->parent(), upper->transform());
    EXPECT_EQ(popup->sizeDelta, Vec2(0, 0));
}

TEST_F(AttachHelpers, AMissingLayerLeavesTheObjectWhereItWas) {
    LogCapture log;
    // Quiet mode keeps the expected messages out of the test output while the capture still
    // receives them. It is global, so it is switched back before the checks.
    Log::SetQuiet(true);
    auto* holder = Widget("Holder", canvas->transform(), {0, 0}, {100, 100}, {1, 1, 1, 1});
    auto* popup = Widget("Orphan", holder->transform(), {10, 20}, {300, 200}, {1, 1, 1, 1});
    CommonFunc::UIChildGlobalAttach(popup->gameObject());
    CommonFunc::UIChildPopupAttach(popup->gameObject());
    CommonFunc::UIChildGlobalAttach(nullptr);
    Log::SetQuiet(false);
    EXPECT_EQ(popup->transform()->parent(), holder->transform());
    // The size delta must survive too: a helper that cleared it before looking for the layer would
    // leave the popup changed in its old place.
    EXPECT_EQ(popup->sizeDelta, Vec2(300, 200));
    EXPECT_TRUE(log.Contains("GlobalUI is Null !!!"));
    EXPECT_TRUE(log.Contains("PopupManager is Null !!!"));
}

// ---------------------------------------------------------------- tutorial focus

using ActiveFocusUI = CanvasFixture;

TEST_F(ActiveFocusUI, RaisesTheTargetAboveADimmerAndTakesTouchesThere) {
    auto* button = Widget("Button", canvas->transform(), {0, 0}, {200, 120}, {0, 1, 0, 1});
    auto* dim = Widget("Dim", canvas->transform(), {0, 0}, {0, 0}, {0, 0, 0, 0.6f});
    dim->SetStretch();  // a later sibling: drawn over the button and taking its touches
    scene.Tick(1.f / 60);
    auto& uis = scene.GetSystem<ui::UiSystem>();
    Vec2 centre{kW / 2.f, kH / 2.f};
    // Confirms the starting state. If the button already took the touch here, the raycast after
    // focusing would prove nothing.
    ASSERT_EQ(uis.Raycast(centre), dim->gameObject());

    CommonFunc::ActiveFocusUI(button->gameObject(), true);
    CommonFunc::ActiveFocusUI(button->gameObject(), true);  // twice adds nothing more
    std::vector<ui::Canvas*> canvases;
    button->gameObject()->GetComponents(canvases);
    ASSERT_EQ(canvases.size(), 1u);
    // A nested canvas that overrides sorting is ordered by its own number and not by its place
    // among the siblings, which lifts the button over the later dimmer.
    EXPECT_TRUE(canvases[0]->overrideSorting);
    EXPECT_EQ(canvases[0]->sortingOrder, CommonFunc::kFocusSortingOrder);
    scene.Tick(1.f / 60);
    EXPECT_EQ(uis.Raycast(centre), button->gameObject());
    ASSERT_FALSE(uis.drawItems().empty());
    EXPECT_EQ(uis.drawItems().back().graphic.Get(), button->GetComponent<ui::Image>()) << "drawn last, on top of the dimmer";

    // A single clear undoes both activations, so focusing is a state and not a count.
    CommonFunc::ActiveFocusUI(button->gameObject(), false);
    EXPECT_EQ(button->GetComponent<ui::Canvas>(), nullptr);
    EXPECT_EQ(button->GetComponent<ui::GraphicRaycaster>(), nullptr);
    scene.Tick(1.f / 60);
    EXPECT_EQ(uis.Raycast(centre), dim->gameObject());
}

TEST_F(ActiveFocusUI, ClearingAnUnfocusedObjectChangesNothing) {
    auto* plain = Widget("Plain", canvas->transform(), {0, 0}, {50, 50}, {1, 1, 1, 1});
    // Comparing the number of components catches a canvas or raycaster left behind by the call.
    size_t before = plain->gameObject()->components().size();
    CommonFunc::ActiveFocusUI(plain->gameObject(), false);
    CommonFunc::ActiveFocusUI(nullptr, true);
    EXPECT_EQ(plain->gameObject()->components().size(), before);
    scene.Tick(1.f / 60);
    EXPECT_EQ(scene.GetSystem<ui::UiSystem>().Raycast({kW / 2.f, kH / 2.f}), plain->gameObject());
}

}  // namespace
