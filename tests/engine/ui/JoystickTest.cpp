#include "UiTestKit.h"

#include "engine/scene/Log.h"
#include "engine/ui/Joystick.h"

#include <functional>

using namespace uitest;
using engine::Color;
using engine::Input;
using engine::Key;

namespace {

enum class Kind { Dynamic, Floating, Fixed, VariableFixed, VariableFloating, VariableDynamic };

const char* KindName(Kind k) {
    switch (k) {
        case Kind::Dynamic: return "Dynamic";
        case Kind::Floating: return "Floating";
        case Kind::Fixed: return "Fixed";
        case Kind::VariableFixed: return "Variable/Fixed";
        case Kind::VariableFloating: return "Variable/Floating";
        case Kind::VariableDynamic: return "Variable/Dynamic";
    }
    return "?";
}

// The play screen's stick: a full-screen touch zone carrying the joystick, a 200 x 200 base
// whose layout place is (540, 400) in reference units, and an 80 x 80 handle in it.
class Stick : public UiScene {
protected:
    ui::Joystick* Make(Kind kind, std::function<void(ui::Joystick&)> configure = {}) {
        canvas = Canvas("canvas");
        zone = Node("zone", canvas, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
        zone->SetActive(false);  // fields first, then the widget wakes up
        zone->AddComponent<ui::Image>()->color = {1, 1, 1, 0};
        base = ImageNode("base", zone, {{0, 0}, {0, 0}, {.5f, .5f}, {540, 400}, {200, 200}});
        base->color = {0.2f, 0.3f, 0.4f, 0.8f};
        handle = ImageNode("handle", base->gameObject(), {.size = {80, 80}});
        handle->color = {0.9f, 0.8f, 0.7f, 0.6f};
        switch (kind) {
            case Kind::Dynamic: stick = zone->AddComponent<ui::DynamicJoystick>(); break;
            case Kind::Floating: stick = zone->AddComponent<ui::FloatingJoystick>(); break;
            case Kind::Fixed: stick = zone->AddComponent<ui::FixedJoystick>(); break;
            case Kind::VariableFixed:
            case Kind::VariableFloating:
            case Kind::VariableDynamic: {
                auto* v = zone->AddComponent<ui::VariableJoystick>();
                v->joystickType = kind == Kind::VariableFixed      ? ui::JoystickType::Fixed
                                  : kind == Kind::VariableFloating ? ui::JoystickType::Floating
                                                                   : ui::JoystickType::Dynamic;
                stick = v;
                break;
            }
        }
        stick->background = Rt(base->gameObject());
        stick->handle = Rt(handle->gameObject());
        stick->SetCallback([this] { ++downs; }, [this] { ++ups; });
        if (configure) configure(*stick);
        zone->SetActive(true);
        Frame();  // Start, then the first layout
        return stick;
    }
    // Where the base's centre is on the screen now.
    Vec2 BaseCentre() const {
        auto p = base->transform()->position();
        return {p.x, p.y};
    }
    Vec2 HandleOffset() const { return Rt(handle->gameObject())->anchoredPosition; }
    bool BaseShown() const { return base->gameObject()->activeSelf(); }

    GameObject* canvas = nullptr;
    GameObject* zone = nullptr;
    ui::Image* base = nullptr;
    ui::Image* handle = nullptr;
    ui::Joystick* stick = nullptr;
    int downs = 0, ups = 0;
};

struct MathCase {
    const char* name;
    Vec2 screen;
    float deadZone;
    ui::AxisOptions axis;
    float handleRange;
    Vec2 offsetUnits;  // finger offset from the base centre in reference units
    Vec2 input;
    Vec2 handle;  // handle's place in the base, reference units
};

// Input = offset / (radius x canvas scale), axis option, then dead zone or normalising;
// the handle sits at input x radius x handleRange.
TEST_F(Stick, DragMath) {
    const auto H = ui::AxisOptions::Horizontal, V = ui::AxisOptions::Vertical, B = ui::AxisOptions::Both;
    const MathCase cases[] = {
        {"half way right", {1080, 1920}, 0, B, 1, {50, 0}, {0.5f, 0}, {50, 0}},
        {"beyond the rim is normalised", {1080, 1920}, 0, B, 1, {300, -400}, {0.6f, -0.8f}, {60, -80}},
        {"inside the dead zone", {1080, 1920}, 0.2f, B, 1, {15, -10}, {0, 0}, {0, 0}},
        {"on the dead zone's edge", {1080, 1920}, 0.2f, B, 1, {0, 20}, {0, 0}, {0, 0}},
        {"just past the dead zone", {1080, 1920}, 0.2f, B, 1, {0, 30}, {0, 0.3f}, {0, 30}},
        {"horizontal only", {1080, 1920}, 0, H, 1, {30, 40}, {0.3f, 0}, {30, 0}},
        {"vertical only", {1080, 1920}, 0, V, 1, {30, 40}, {0, 0.4f}, {0, 40}},
        {"axis before the dead zone", {1080, 1920}, 0.2f, H, 1, {10, 90}, {0, 0}, {0, 0}},
        {"short handle travel", {1080, 1920}, 0, B, 0.5f, {100, 0}, {1, 0}, {50, 0}},
        {"negative handle range counts as zero", {1080, 1920}, 0, B, -2, {100, 0}, {1, 0}, {0, 0}},
        {"half-size window", {540, 960}, 0, B, 1, {50, 0}, {0.5f, 0}, {50, 0}},
        {"double-size window", {2160, 3840}, 0, B, 1, {-25, 50}, {-0.25f, 0.5f}, {-25, 50}},
    };
    for (const MathCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetScreen(c.screen);
        Make(Kind::Fixed, [&](ui::Joystick& j) {
            j.deadZone = c.deadZone;
            j.axisOptions = c.axis;
            j.handleRange = c.handleRange;
        });
        const float scale = c.screen.x / 1080;
        const Vec2 centre = BaseCentre();
        ExpectVec(centre, Vec2(540, 400) * scale, 1e-2f);
        Down(centre);
        ExpectVec(stick->input, {0, 0});
        Move(centre + c.offsetUnits * scale);
        ExpectVec(stick->input, c.input);
        ExpectVec(stick->Direction(), c.input);
        ExpectVec(HandleOffset(), c.handle, 1e-2f);
        EXPECT_LE(glm::length(stick->input), 1 + 1e-5f);
        Up(centre);
        scene.DestroyImmediate(canvas);
    }
}

struct SnapCase {
    Vec2 input;
    bool snapX, snapY;
    ui::AxisOptions axis;
    Vec2 direction;
};

TEST_F(Stick, DirectionSnapsToEightWays) {
    const auto B = ui::AxisOptions::Both, H = ui::AxisOptions::Horizontal;
    const SnapCase cases[] = {
        {{0.9f, 0.2f}, true, true, B, {1, 0}},     // mostly right: no vertical part
        {{0.5f, 0.5f}, true, true, B, {1, 1}},     // diagonal
        {{0.1f, -0.9f}, true, true, B, {0, -1}},   // mostly down
        {{-0.6f, 0.3f}, true, true, B, {-1, 1}},   // 63 degrees from up: still a diagonal
        {{0.9f, 0.2f}, true, false, B, {1, 0.2f}}, // only x snaps
        {{0.3f, 0}, true, false, H, {1, 0}},
        {{-0.01f, 0}, true, false, H, {-1, 0}},
        {{0, 0}, true, true, B, {0, 0}},
    };
    Make(Kind::Fixed);
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input.x << "," << c.input.y);
        stick->snapX = c.snapX;
        stick->snapY = c.snapY;
        stick->axisOptions = c.axis;
        stick->input = c.input;
        ExpectVec(stick->Direction(), c.direction);
    }
}

struct FollowCase {
    Kind kind;
    float moveThreshold;
    Vec2 offset;     // finger from the press point, reference units
    Vec2 baseShift;  // how far the base follows
    Vec2 input;
};

// The dynamic kinds drag their base along once the finger goes past moveThreshold.
TEST_F(Stick, DynamicBaseFollowsTheFinger) {
    const FollowCase cases[] = {
        {Kind::Dynamic, 1, {300, 0}, {200, 0}, {1, 0}},
        {Kind::Dynamic, 1, {60, 80}, {0, 0}, {0.6f, 0.8f}},
        {Kind::Dynamic, 0.5f, {0, -100}, {0, -50}, {0, -1}},
        {Kind::Dynamic, -1, {30, 0}, {30, 0}, {0.3f, 0}},  // made 0 at start: follows at once
        {Kind::VariableDynamic, 1, {-300, 0}, {-200, 0}, {-1, 0}},
        {Kind::VariableFloating, 1, {300, 0}, {0, 0}, {1, 0}},
        {Kind::Floating, 1, {300, 0}, {0, 0}, {1, 0}},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << KindName(c.kind) << " threshold " << c.moveThreshold);
        Make(c.kind, [&](ui::Joystick& j) {
            if (auto* d = dynamic_cast<ui::DynamicJoystick*>(&j)) d->moveThreshold = c.moveThreshold;
            if (auto* v = dynamic_cast<ui::VariableJoystick*>(&j)) v->moveThreshold = c.moveThreshold;
        });
        const Vec2 press{300, 900};
        Down(press);
        ExpectVec(BaseCentre(), press, 1e-2f);
        Move(press + c.offset);
        ExpectVec(BaseCentre(), press + c.baseShift, 1e-2f);
        ExpectVec(stick->input, c.input);
        Up(press + c.offset);
        scene.DestroyImmediate(canvas);
    }
}

struct ReleaseCase {
    Kind kind;
    bool shownAtStart;
    bool movedToTouch;
    bool shownAfterRelease;
    bool inputKept;
    int ups;
};

TEST_F(Stick, PressAndReleaseOfEachKind) {
    const ReleaseCase cases[] = {
        {Kind::Dynamic, false, true, false, false, 1},
        {Kind::Floating, false, true, false, true, 0},
        {Kind::Fixed, true, false, true, true, 0},
        {Kind::VariableFixed, true, false, true, false, 1},
        {Kind::VariableFloating, false, true, false, false, 1},
        {Kind::VariableDynamic, false, true, false, false, 1},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(KindName(c.kind));
        downs = ups = 0;
        Make(c.kind);
        EXPECT_EQ(BaseShown(), c.shownAtStart);
        const Vec2 press{700, 1000};
        Down(press);
        EXPECT_TRUE(BaseShown());
        ExpectVec(BaseCentre(), c.movedToTouch ? press : Vec2(540, 400), 1e-2f);
        EXPECT_EQ(downs, 1);
        const Vec2 centre = BaseCentre();
        Move(centre + Vec2(50, 0));
        ExpectVec(stick->input, {0.5f, 0});
        Up(centre + Vec2(50, 0));
        EXPECT_EQ(BaseShown(), c.shownAfterRelease);
        ExpectVec(stick->input, c.inputKept ? Vec2(0.5f, 0) : Vec2(0, 0));
        ExpectVec(HandleOffset(), c.inputKept ? Vec2(50, 0) : Vec2(0, 0), 1e-3f);
        EXPECT_EQ(ups, c.ups);
        scene.DestroyImmediate(canvas);
    }
}

TEST_F(Stick, VariableModeCanBeSwitched) {
    auto* v = static_cast<ui::VariableJoystick*>(Make(Kind::VariableFixed));
    Down({700, 1000});
    Up({700, 1000});
    v->SetMode(ui::JoystickType::Floating);
    EXPECT_FALSE(BaseShown());
    Down({200, 300});
    ExpectVec(BaseCentre(), {200, 300}, 1e-2f);
    Up({200, 300});
    v->SetMode(ui::JoystickType::Fixed);
    EXPECT_TRUE(BaseShown());
    Frame();
    ExpectVec(BaseCentre(), {540, 400}, 1e-2f);  // back at its place from the start
}

// Death, walls and tutorials let go of the stick: hidden, zero, centred, nothing else.
TEST_F(Stick, ForcedReleaseStopsAtOnce) {
    Make(Kind::Dynamic);
    Down({300, 900});
    Move({380, 900});
    ASSERT_GT(glm::length(stick->Direction()), 0);
    stick->OnPointerUp();
    EXPECT_FALSE(BaseShown());
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
    EXPECT_EQ(HandleOffset(), Vec2(0, 0));
    EXPECT_EQ(ups, 0);
    EXPECT_FALSE(stick->isPressed());
    // The finger that was steering moves on: it no longer steers until it presses again.
    Move({400, 950});
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
    Up({400, 950});
    Down({300, 900});
    EXPECT_TRUE(BaseShown());
}

// The fixed kinds never hide their base on their own, so the press after a forced release
// must show it again.
TEST_F(Stick, FixedBaseComesBackAfterAForcedRelease) {
    for (Kind kind : {Kind::Fixed, Kind::VariableFixed}) {
        SCOPED_TRACE(KindName(kind));
        Make(kind);
        Down({700, 1000});
        stick->OnPointerUp();
        EXPECT_FALSE(BaseShown());
        Up({700, 1000});
        Down({700, 1000});
        EXPECT_TRUE(BaseShown());
        ExpectVec(BaseCentre(), {540, 400}, 1e-2f);
        Up({700, 1000});
        scene.DestroyImmediate(canvas);
    }
}

TEST_F(Stick, GameRulesDecideWhichPressesCount) {
    bool playing = false, alive = true, started = false;
    Make(Kind::VariableFloating, [&](ui::Joystick& j) {
        j.hooks.allowPress = [&] { return playing; };
        j.hooks.onPress = [&] { return alive; };
        j.hooks.allowRelease = [&] { return started; };
        j.hooks.allowVariablePress = [&] { return alive; };
    });
    Down({300, 900});  // play has not started: no press
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(stick->input, Vec2(0, 0));
    Up({300, 900});

    playing = true;
    alive = false;  // dead: the variable kind does not even show its base
    Down({300, 900});
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(BaseShown());
    Up({300, 900});

    alive = true;
    Down({300, 900});
    Move({350, 900});
    EXPECT_EQ(downs, 1);
    ExpectVec(stick->input, {0.5f, 0});
    Up({350, 900});  // release not allowed yet: input stays
    ExpectVec(stick->input, {0.5f, 0});
    EXPECT_EQ(ups, 0);
}

TEST_F(Stick, ShowImageAndDisableAndCanvasCheck) {
    Make(Kind::Fixed);
    stick->ShowImage(false);
    EXPECT_EQ(base->color.a, 0);
    EXPECT_EQ(handle->color.a, 0);
    EXPECT_FLOAT_EQ(base->color.r, 0.2f);  // colour kept
    stick->ShowImage(true);
    EXPECT_FLOAT_EQ(base->color.a, 0.8f);
    EXPECT_FLOAT_EQ(handle->color.a, 0.6f);

    Down(BaseCentre());
    Move(BaseCentre() + Vec2(0, 70));
    stick->SetEnabled(false);
    EXPECT_EQ(stick->input, Vec2(0, 0));
    EXPECT_EQ(HandleOffset(), Vec2(0, 0));
    Up(BaseCentre());

    engine::LogCapture log;
    engine::Log::SetQuiet(true);
    GameObject* loose = scene.CreateGameObject("loose");
    loose->AddComponent<ui::RectTransform>();
    loose->AddComponent<ui::FixedJoystick>();
    engine::Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("The Joystick is not placed inside a canvas"));
    EXPECT_EQ(log.Count("The Joystick is not placed inside a canvas"), 1);
}

// Without a touch screen: keys and the gamepad press, drive and let go of the same stick.
TEST_F(Stick, KeysAndGamepadDriveTheStick) {
    for (Kind kind : {Kind::Fixed, Kind::Floating, Kind::Dynamic}) {
        SCOPED_TRACE(KindName(kind));
        downs = ups = 0;
        Make(kind, [](ui::Joystick& j) {
            if (auto* d = dynamic_cast<ui::DynamicJoystick*>(&j)) d->moveThreshold = 0.2f;
        });
        Input::InjectKey(Key::D, true);
        Input::InjectKey(Key::W, true);
        Frame();
        const Vec2 rest = BaseCentre();
        Frames(10);
        EXPECT_EQ(downs, 1);
        EXPECT_TRUE(BaseShown());
        ExpectVec(stick->Direction(), glm::normalize(Vec2(1, 1)));
        ExpectVec(BaseCentre(), rest, 1e-2f);  // keys never walk the base away
        Input::InjectKey(Key::D, false);
        Input::InjectKey(Key::W, false);
        Frame();
        // A let-go key stops the tank, whatever the kind does with a finger.
        EXPECT_EQ(stick->Direction(), Vec2(0, 0));
        EXPECT_EQ(ups, 1);

        Input::InjectGamepadStick({0, -(0.5f * (1 - Input::kGamepadDeadZone) + Input::kGamepadDeadZone)});
        Frame();
        ExpectVec(stick->Direction(), {0, -0.5f});
        Input::InjectGamepadStick({0, 0});
        Frame();
        EXPECT_EQ(stick->Direction(), Vec2(0, 0));
        scene.DestroyImmediate(canvas);
    }
}

// Hitting a wall while a key is held: the tank stops and stays stopped until the key is
// let go and pressed again, as a finger must lift and press again.
TEST_F(Stick, ForcedReleaseHoldsUntilTheKeyIsPressedAgain) {
    Make(Kind::Dynamic);
    Input::InjectKey(Key::W, true);
    Frame();
    ExpectVec(stick->Direction(), {0, 1});
    stick->OnPointerUp();
    Frames(5);
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
    EXPECT_FALSE(BaseShown());
    Input::InjectKey(Key::W, false);
    Frame();
    Input::InjectKey(Key::W, true);
    Frame();
    ExpectVec(stick->Direction(), {0, 1});
}

// A wall hides the stick for a moment; when it shows again a key still held drives again
// (a keyboard has no finger to lift), whether the stick was switched off or only made clear.
TEST_F(Stick, AKeyHeldWhileTheStickWasHiddenDrivesOnceItShowsAgain) {
    for (bool switchedOff : {true, false}) {
        SCOPED_TRACE(switchedOff ? "stick object switched off" : "stick images cleared");
        Make(Kind::Dynamic);
        Input::InjectKey(Key::D, true);
        Frame();
        ExpectVec(stick->Direction(), {1, 0});
        stick->OnPointerUp();
        if (switchedOff) stick->gameObject()->SetActive(false);
        else stick->ShowImage(false);
        Frames(3);
        EXPECT_EQ(stick->Direction(), Vec2(0, 0)) << "stopped at the wall";
        if (switchedOff) stick->gameObject()->SetActive(true);
        else stick->ShowImage(true);
        Frame();
        ExpectVec(stick->Direction(), {1, 0});
        Input::InjectKey(Key::D, false);
        Frame();
        EXPECT_EQ(stick->Direction(), Vec2(0, 0));
        scene.DestroyImmediate(canvas);
    }
}

TEST_F(Stick, AFingerTakesOverFromTheKeys) {
    Make(Kind::Dynamic);
    Input::InjectKey(Key::A, true);
    Frame();
    ExpectVec(stick->input, {-1, 0});
    Down({300, 900});
    Move({300, 950});
    ExpectVec(stick->input, {0, 0.5f});
    Up({300, 950});
    Frame();
    ExpectVec(stick->input, {-1, 0});  // the key is still held
    Input::InjectKey(Key::A, false);
    Frame();
    EXPECT_EQ(stick->input, Vec2(0, 0));
}

}  // namespace
