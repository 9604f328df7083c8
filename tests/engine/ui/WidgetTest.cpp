#include "UiTestKit.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Log.h"

#include <cstdlib>

#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

using namespace uitest;
using engine::Color;
using engine::Vec3;

namespace {

// --------------------------------------------------------------------------- buttons

class ButtonTaps : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        canvas = Canvas("canvas");
        image = ImageNode("button", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
        button = image->gameObject()->AddComponent<ui::Button>();
        button->AddListener([this] { ++clicks; });
        Frame();
    }
    GameObject* canvas = nullptr;
    ui::Image* image = nullptr;
    ui::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTaps, TapRunsTheHandlersAndShowsThePress) {
    Down({150, 150});
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint, button->pressedColor);
    EXPECT_NEAR(button->transform()->localScale().x, button->pressedScale, 1e-6f);
    EXPECT_EQ(clicks, 0);  // a click is a release over the button
    Up({160, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(image->tint, button->normalColor);
    EXPECT_EQ(button->transform()->localScale(), Vec3(1));
}

TEST_F(ButtonTaps, NoClickWhenReleasedElsewhereOrLocked) {
    Down({150, 150});
    Up({800, 800});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->transform()->localScale(), Vec3(1));

    button->SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image->tint, button->disabledColor);
    button->Click();  // from code too
    EXPECT_EQ(clicks, 0);

    // A canvas group above locks it the same way, and unlocking shows it at once.
    button->SetInteractable(true);
    auto* group = canvas->AddComponent<ui::CanvasGroup>();
    group->interactable = false;
    Frame();
    EXPECT_EQ(image->tint, button->disabledColor);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    Frame();
    EXPECT_EQ(image->tint, button->normalColor);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

// Every button clicks when tapped, without its template naming a sound; a template may
// name another sound or none, and a locked button or a click from code stays quiet.
TEST_F(ButtonTaps, ATapPlaysTheClickSound) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string oldDriver = driver ? driver : "";
    engine::Log::SetQuiet(true);
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);  // the mixer runs, nothing is heard
    engine::Audio::Init(false);
    engine::Log::SetQuiet(false);
    ASSERT_NE(engine::Audio::mixer(), nullptr);
    EXPECT_EQ(button->clickSound, "Sounds/button");
    struct Case {
        const char* what;
        std::string sound;
        bool interactable, fromCode;
        int voices;
    };
    for (const Case& c : {Case{"default click", "Sounds/button", true, false, 1}, Case{"another sound", "Sounds/coin", true, false, 1},
                          Case{"a silent button", "", true, false, 0}, Case{"locked", "Sounds/button", false, false, 0},
                          Case{"clicked from code", "Sounds/button", true, true, 0}}) {
        SCOPED_TRACE(c.what);
        engine::Audio::mixer()->StopAll();
        float scratch[64];
        engine::Audio::mixer()->Mix(scratch, 32);  // no device: the test plays the device's part
        ASSERT_EQ(engine::Audio::mixer()->liveVoices(), 0);
        button->clickSound = c.sound;
        button->SetInteractable(c.interactable);
        if (c.fromCode) button->Click();
        else Tap({150, 150});
        EXPECT_EQ(engine::Audio::mixer()->liveVoices(), c.voices);
    }
    engine::Audio::Shutdown();
    if (driver) setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

TEST_F(ButtonTaps, HandlersMayRemoveThemselvesOrDestroyTheButton) {
    int second = 0;
    int id = 0;
    id = button->AddListener([&] {
        ++second;
        button->RemoveListener(id);
    });
    Tap({150, 150});
    Tap({150, 150});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(second, 1);

    int after = 0;
    button->AddListener([&] { scene.DestroyImmediate(button->gameObject()); });
    button->AddListener([&] { ++after; });  // never runs: its button is gone
    Tap({150, 150});
    EXPECT_EQ(after, 0);
    Tap({150, 150});
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTaps, DisablingWhilePressedRestoresTheButton) {
    Down({150, 150});
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->transform()->localScale(), Vec3(1));
    Up({150, 150});
    button->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(clicks, 0);
}

// --------------------------------------------------------------------------- sliders

struct SliderCase {
    const char* name;
    ui::SliderDirection direction;
    float min, max;
    bool whole;
    Vec2 touch;  // screen point on the 400 x 40 bar at (100, 100)
    float value;
};

TEST_F(UiScene, SliderFollowsThePointerWithinItsRange) {
    const SliderCase cases[] = {
        {"left to right", ui::SliderDirection::LeftToRight, 0, 1, false, {200, 120}, 0.25f},
        {"right to left", ui::SliderDirection::RightToLeft, 0, 1, false, {200, 120}, 0.75f},
        {"dragged past the end", ui::SliderDirection::LeftToRight, 0, 1, false, {900, 120}, 1},
        {"whole numbers round", ui::SliderDirection::LeftToRight, 0, 10, true, {100 + 400 * 0.33f, 120}, 3},
        {"other range", ui::SliderDirection::LeftToRight, -50, 50, false, {300, 120}, 0},
    };
    GameObject* canvas = Canvas("canvas");
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* bar = ImageNode("bar", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40}})->gameObject();
        GameObject* fill = Node("fill", bar, {{0, 0}, {1, 1}, {0, .5f}, {0, 0}, {0, 0}});
        auto* s = bar->AddComponent<ui::Slider>();
        s->direction = c.direction;
        s->minValue = c.min;
        s->maxValue = c.max;
        s->wholeNumbers = c.whole;
        s->fillRect = Rt(fill);
        int changes = 0;
        s->onValueChanged = [&](float) { ++changes; };
        Frame();
        const float before = s->value();
        // Pressed in the middle of the bar, then dragged to the point.
        Down({300, 120});
        Move(c.touch);
        Up(c.touch);
        EXPECT_NEAR(s->value(), c.value, 1e-4f);
        EXPECT_EQ(changes, (before != 0.5f * (c.min + c.max)) + (s->value() != 0.5f * (c.min + c.max)));
        // The fill covers the filled part of the bar.
        ui::Rect r = ScreenRect(fill);
        const float t = s->normalizedValue();
        EXPECT_NEAR(r.width, 400 * t, 1e-2f);
        EXPECT_NEAR(r.x, c.direction == ui::SliderDirection::RightToLeft ? 500 - 400 * t : 100, 1e-2f);
        scene.DestroyImmediate(bar);
    }
}

TEST_F(UiScene, SliderValueFromCodeIsClamped) {
    GameObject* canvas = Canvas("canvas");
    auto* s = Node("bar", canvas)->AddComponent<ui::Slider>();
    s->maxValue = 200;
    int changes = 0;
    s->onValueChanged = [&](float) { ++changes; };
    s->SetValue(350);
    EXPECT_EQ(s->value(), 200);
    s->SetValue(200);  // no change, no notice
    s->SetValueWithoutNotify(-5);
    EXPECT_EQ(s->value(), 0);
    EXPECT_EQ(changes, 1);
    s->maxValue = s->minValue;  // an empty range must not divide by zero
    EXPECT_EQ(s->normalizedValue(), 0);
}

// --------------------------------------------------------------------------- scroll views

// A 400 x 400 masked viewport at the bottom-left; its content is a 400 x 1000 column that
// starts at the top. Its anchored y is how far it is scrolled: 0 .. 600.
class ScrollView : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        GameObject* canvas = Canvas("canvas");
        GameObject* view = ImageNode("view", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400}})->gameObject();
        view->AddComponent<ui::RectMask2D>();
        GameObject* content = Node("content", view, {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 1000}});
        item = ImageNode("item", content, {{.5f, 1}, {.5f, 1}, {.5f, 1}, {0, 0}, {400, 100}});
        scroll = view->AddComponent<ui::ScrollRect>();
        scroll->content = Rt(content);
        Frame();
    }
    float Y() const { return scroll->content->anchoredPosition.y; }
    void Drag(Vec2 from, Vec2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(glm::mix(from, to, float(i) / float(steps)));
    }
    ui::ScrollRect* scroll = nullptr;
    ui::Image* item = nullptr;
};

TEST_F(ScrollView, DragFollowsTheFingerAndStopsAtBothEnds) {
    struct Case {
        float dy;
        float expected;
    } cases[] = {{300, 300}, {2000, 600}, {-50, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        scroll->inertia = false;
        scroll->SetVerticalNormalizedPosition(0);
        Drag({200, 100}, {200 + 40, 100 + c.dy}, 4);
        EXPECT_NEAR(Y(), c.expected, 1e-3f);
        EXPECT_EQ(scroll->content->anchoredPosition.x, 0);  // vertical only
        Up({240, 100 + c.dy});
        Frames(10);
        EXPECT_NEAR(Y(), c.expected, 1e-3f);
    }
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(Y(), 600, 1e-3f);
}

TEST_F(ScrollView, FlickKeepsGlidingSlowsDownAndStopsAtTheEnd) {
    Drag({200, 50}, {200, 250}, 4);  // 200 units in four frames
    Up({200, 250});
    float released = Y();
    Frames(5);
    float later = Y();
    EXPECT_GT(later, released);
    EXPECT_GT(scroll->velocity().y, 0);
    float v0 = scroll->velocity().y;
    Frames(5);
    EXPECT_LT(scroll->velocity().y, v0);  // slows down
    Frames(600);
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
    EXPECT_LE(Y(), 600 + 1e-3f);  // clamped: never past the end
    EXPECT_GE(Y(), later);
}

TEST_F(ScrollView, ElasticOvershootsLessThanTheFingerAndSpringsBack) {
    scroll->movementType = ui::MovementType::Elastic;
    scroll->inertia = false;
    Drag({200, 300}, {200, 100}, 4);  // pull the top down by 200
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -200);
    Up({200, 100});
    Frames(120);
    EXPECT_NEAR(Y(), 0, 1);
}

TEST_F(ScrollView, WheelScrollsWithinTheEndsAndTheMaskClipsTouches) {
    engine::Input::InjectMouseMove({200, 200});
    engine::Input::InjectScroll(-3);  // towards the user: further down the list
    Frame();
    EXPECT_NEAR(Y(), 3 * scroll->scrollSensitivity, 1e-3f);
    engine::Input::InjectScroll(-100);
    Frame();
    EXPECT_NEAR(Y(), 600, 1e-3f);
    engine::Input::InjectScroll(100);
    Frame();
    EXPECT_NEAR(Y(), 0, 1e-3f);

    // The first item sits at the top of the view; scrolled by 200 it is above the view,
    // where the mask hides it and lets touches through.
    EXPECT_EQ(HitAt({200, 350}), item->gameObject());
    scroll->SetVerticalNormalizedPosition(200.f / 600);
    Frame();
    ui::Rect r = ScreenRect(item->gameObject());
    EXPECT_NEAR(r.y, 500, 1e-3f);
    EXPECT_EQ(HitAt({200, 550}), nullptr);
}

}  // namespace
