#include "UiTestKit.h"

#include "engine/input/EventSystem.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {

class Raycast : public UiScene {
protected:
    // An image over the whole of its parent.
    ui::Image* Cover(GameObject* parent, const std::string& name) {
        return ImageNode(name, parent, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    }
};

struct OrderCase {
    int first, second;
    const char* topmost;
};

// What is drawn on top takes the touch: canvases by sorting order whatever the creation
// order, equal orders by creation.
TEST_F(Raycast, HigherSortingOrderIsHitFirst) {
    const OrderCase cases[] = {{0, 5, "second"}, {5, 0, "first"}, {-3, -7, "first"}, {2, 2, "second"}};
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " vs " << c.second);
        GameObject* a = Canvas("A", c.first);
        Cover(a, "first");
        GameObject* b = Canvas("B", c.second);
        Cover(b, "second");
        Frame();
        GameObject* hit = HitAt({540, 960});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), c.topmost);
        scene.DestroyImmediate(a);
        scene.DestroyImmediate(b);
    }
}

TEST_F(Raycast, InsideACanvasLaterSiblingsAndChildrenAreOnTop) {
    GameObject* canvas = Canvas("canvas");
    ui::Image* back = ImageNode("back", canvas, {.size = {400, 400}});
    ImageNode("front", canvas, {.pos = {100, 0}, .size = {200, 200}});
    ImageNode("child", back->gameObject(), {.pos = {-100, 0}, .size = {100, 100}});
    Frame();
    EXPECT_EQ(HitAt({540 + 150, 960})->name(), "front");  // front over back
    EXPECT_EQ(HitAt({540 - 100, 960})->name(), "child");  // a child over its parent
    EXPECT_EQ(HitAt({540 - 180, 960 + 180})->name(), "back");
    EXPECT_EQ(HitAt({10, 10}), nullptr);
    // Moving back to the end of the siblings brings it and its child on top.
    back->transform()->SetAsLastSibling();
    Frame();
    EXPECT_EQ(HitAt({540 + 150, 960})->name(), "back");
}

// A nested canvas with override sorting is its own layer; without it, it stays in its
// parent's place.
TEST_F(Raycast, NestedCanvasWithOverrideSortingRisesAboveOtherCanvases) {
    GameObject* low = Canvas("low", 0);
    GameObject* popup = Canvas("popup", 10, true, low);
    Rt(popup)->SetStretch();
    Cover(popup, "popupCover");
    GameObject* mid = Canvas("mid", 5);
    Cover(mid, "midCover");
    Frame();
    EXPECT_EQ(HitAt({540, 960})->name(), "midCover");
    popup->GetComponent<ui::Canvas>()->overrideSorting = true;
    Frame();
    EXPECT_EQ(HitAt({540, 960})->name(), "popupCover");
    EXPECT_EQ(popup->GetComponent<ui::Canvas>()->EffectiveSortingOrder(), 10);
}

// Everything that must let a touch through: non-target graphics, labels, groups that do not
// block, hidden widgets, parts clipped away by a mask and canvases without a raycaster.
TEST_F(Raycast, WhatLetsTouchesThrough) {
    struct Case {
        const char* name;
        std::function<void(GameObject* top)> make;
    };
    const Case cases[] = {
        {"raycastTarget off", [](GameObject* t) { t->GetComponent<ui::Image>()->raycastTarget = false; }},
        {"a text label", [](GameObject* t) {
             t->GetComponent<ui::Image>()->SetEnabled(false);
             t->AddComponent<ui::Text>()->text = "label";
         }},
        {"group not blocking", [](GameObject* t) { t->AddComponent<ui::CanvasGroup>()->blocksRaycasts = false; }},
        {"inactive", [](GameObject* t) { t->SetActive(false); }},
        {"image disabled", [](GameObject* t) { t->GetComponent<ui::Image>()->SetEnabled(false); }},
        {"clipped by a mask", [](GameObject* t) {
             // The image still covers the screen, but its parent masks all of it except
             // a small box in the corner.
             GameObject* mask = t->transform()->parent()->gameObject();
             mask->AddComponent<ui::RectMask2D>();
             Rt(mask)->anchorMin = Rt(mask)->anchorMax = Rt(mask)->pivot = {0, 0};
             Rt(mask)->sizeDelta = {50, 50};
             Rt(t)->anchorMin = Rt(t)->anchorMax = Rt(t)->pivot = {0, 0};
             Rt(t)->sizeDelta = {1080, 1920};
         }},
        {"canvas without a raycaster", [](GameObject* t) {
             t->transform()->root()->gameObject()->GetComponent<ui::GraphicRaycaster>()->SetEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* under = Canvas("under", 0);
        Cover(under, "below");
        GameObject* over = Canvas("over", 1);
        GameObject* holder = Node("holder", over, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
        GameObject* top = Cover(holder, "top")->gameObject();
        Frame();
        ASSERT_EQ(HitAt({540, 960})->name(), "top");
        c.make(top);
        Frame();
        GameObject* hit = HitAt({540, 960});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), "below");
        scene.DestroyImmediate(under);
        scene.DestroyImmediate(over);
    }
}

// Widgets change what they carry at run time: the draw list follows at the next frame.
TEST_F(Raycast, SwappingComponentsIsNoticed) {
    GameObject* canvas = Canvas("canvas");
    ui::Image* under = Cover(canvas, "under");
    GameObject* top = Cover(canvas, "top")->gameObject();
    Frame();
    ASSERT_EQ(HitAt({540, 960}), top);
    scene.DestroyImmediate(top->GetComponent<ui::Image>());
    top->AddComponent<ui::Text>()->text = "label";  // same number of components as before
    Frame();
    EXPECT_EQ(HitAt({540, 960}), under->gameObject());
    ASSERT_EQ(Ui().drawItems().size(), 2u);
    EXPECT_EQ(Ui().drawItems()[1].graphic.Get(), top->GetComponent<ui::Text>());
    top->AddComponent<ui::Image>();
    Frame();
    EXPECT_EQ(HitAt({540, 960}), top);
}

// The toolkit's answer reaches game code through the event system.
TEST_F(Raycast, PointerOverUiAsksTheUi) {
    GameObject* canvas = Canvas("canvas");
    ImageNode("button", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
    Frame();
    engine::Input::InjectMouseMove({100, 100});
    Frame();
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI());
    engine::Input::InjectMouseMove({500, 500});
    Frame();
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUI());
}

}  // namespace
