#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Feeds SDL events the way the window host does (already in drawable pixels) and steps
// the input one frame at a time.
class InputFeed : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize(1000, 2000);
    }
    void TearDown() override { Input::Reset(); }
    void Frame() { Input::Update(++frame_); }

    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float nx, float ny, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = nx;
        e.tfinger.y = ny;
        return e;
    }
    static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        return e;
    }
    static const Touch* FindFinger(int id) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }

    uint64_t frame_ = 0;
};

// Finger positions come from normalised floats: compare to a thousandth of a pixel.
void ExpectAt(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A phone reports every finger twice: as a touch and as a made-up mouse. The game must
// take it once, and the mouse made up from it must not press a second pointer.
TEST_F(InputFeed, TouchScreenFingerIsTakenOnce) {
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f));
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 250, 1500, SDL_TOUCH_MOUSEID));
    Input::HandleSdlEvent(MouseMotion(260, 1490, SDL_TOUCH_MOUSEID));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_NE(t.fingerId, Input::kMousePointerId);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // Window y runs down, the game's screen y runs up.
    EXPECT_FLOAT_EQ(t.position.x, 250);
    EXPECT_FLOAT_EQ(t.position.y, 500);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The mouse position follows the finger (UI checks on the mouse ask about it).
    EXPECT_EQ(Input::mousePosition(), Vec2(260, 510));

    Input::HandleSdlEvent(Finger(SDL_FINGERUP, 42, 0.25f, 0.75f));
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 250, 1500, SDL_TOUCH_MOUSEID));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The other way round: touches SDL makes up from the mouse must not double the mouse.
TEST_F(InputFeed, MouseIsOneTouchEvenWhenSdlAlsoReportsItAsAFinger) {
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMousePointerId);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Input::HandleSdlEvent(MouseMotion(130, 160));
    Frame();
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vec2(130, 1840));
    EXPECT_EQ(t.deltaPosition, Vec2(30, 40));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputFeed, EachTouchStaysWithItsFinger) {
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 1001, 0.1f, 0.9f));
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 2002, 0.8f, 0.2f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    const int a = Input::GetTouch(0).fingerId, b = Input::GetTouch(1).fingerId;
    EXPECT_NE(a, b);

    // Only the second finger moves; the first holds still.
    Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 2002, 0.7f, 0.3f));
    Frame();
    ASSERT_TRUE(FindFinger(a) && FindFinger(b));
    EXPECT_EQ(FindFinger(a)->phase, TouchPhase::Stationary);
    ExpectAt(FindFinger(a)->position, Vec2(100, 200));
    EXPECT_EQ(FindFinger(b)->phase, TouchPhase::Moved);
    ExpectAt(FindFinger(b)->position, Vec2(700, 1400));

    // The first lifts; a third finger lands: the second keeps its id, the newcomer gets
    // a fresh one and not the second's.
    Input::HandleSdlEvent(Finger(SDL_FINGERUP, 1001, 0.1f, 0.9f));
    Frame();
    Frame();
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 3003, 0.5f, 0.5f));
    Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 2002, 0.6f, 0.4f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    ASSERT_TRUE(FindFinger(b));
    ExpectAt(FindFinger(b)->position, Vec2(600, 1200));
    int c = Input::GetTouch(0).fingerId == b ? Input::GetTouch(1).fingerId : Input::GetTouch(0).fingerId;
    EXPECT_NE(c, b);
    ExpectAt(FindFinger(c)->position, Vec2(500, 1000));
    EXPECT_EQ(FindFinger(c)->phase, TouchPhase::Began);

    // A repeated down for a finger already held does not make a second touch.
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 3003, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
}

// A quick tap that begins and ends between two frames is still seen as a press.
TEST_F(InputFeed, TapWithinOneFrameIsSeenBeganThenEnded) {
    Input::InjectPointer(3, PointerPhase::Down, {10, 20});
    Input::InjectPointer(3, PointerPhase::Move, {15, 25});
    Input::InjectPointer(3, PointerPhase::Up, {15, 25});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(15, 25));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Two taps of the same finger in one frame: the second waits for the first to end.
    Input::InjectPointer(3, PointerPhase::Down, {1, 1});
    Input::InjectPointer(3, PointerPhase::Up, {1, 1});
    Input::InjectPointer(3, PointerPhase::Down, {2, 2});
    Input::InjectPointer(3, PointerPhase::Up, {2, 2});
    std::vector<TouchPhase> seen;
    for (int i = 0; i < 6; ++i) {
        Frame();
        if (Input::touchCount() == 1) seen.push_back(Input::GetTouch(0).phase);
    }
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(InputFeed, UpdateTwiceInOneFrameKeepsThatFramesEdges) {
    Input::InjectKey(Key::Space, true);
    Frame();
    Input::Update(frame_);  // the event system calls it again in the same frame
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Count));  // out of range reads as not held
    EXPECT_FALSE(Input::GetKeyDown(static_cast<Key>(200)));
}

struct StickCase {
    const char* name;
    std::vector<SDL_Scancode> keys;
    Vec2 pad;
    Vec2 expected;
};

// Keys and the gamepad's left stick give one stick vector, never longer than 1.
TEST_F(InputFeed, KeysAndGamepadFeedOneStick) {
    const float d = std::sqrt(0.5f);
    const float halfPast = (0.5f - Input::kGamepadDeadZone) / (1 - Input::kGamepadDeadZone);
    const StickCase cases[] = {
        {"nothing", {}, {0, 0}, {0, 0}},
        {"W", {SDL_SCANCODE_W}, {0, 0}, {0, 1}},
        {"S", {SDL_SCANCODE_S}, {0, 0}, {0, -1}},
        {"A", {SDL_SCANCODE_A}, {0, 0}, {-1, 0}},
        {"D", {SDL_SCANCODE_D}, {0, 0}, {1, 0}},
        {"arrows up+right", {SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT}, {0, 0}, {d, d}},
        {"W+A diagonal", {SDL_SCANCODE_W, SDL_SCANCODE_A}, {0, 0}, {-d, d}},
        {"opposite keys cancel", {SDL_SCANCODE_A, SDL_SCANCODE_D}, {0, 0}, {0, 0}},
        {"W and Up count once", {SDL_SCANCODE_W, SDL_SCANCODE_UP}, {0, 0}, {0, 1}},
        {"keys win over the pad", {SDL_SCANCODE_S}, {1, 0}, {0, -1}},
        {"pad inside its dead zone", {}, {0.1f, 0.1f}, {0, 0}},
        {"pad half way", {}, {0.5f, 0}, {halfPast, 0}},
        {"pad full diagonal", {}, {1, 1}, {d, d}},
        {"pad full down", {}, {0, -1}, {0, -1}},
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        for (SDL_Scancode k : c.keys) Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, k));
        Input::InjectGamepadStick(c.pad);
        Frame();
        Vec2 v = Input::StickVector();
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
        EXPECT_LE(glm::length(v), 1.f + 1e-5f);
    }
}

TEST_F(InputFeed, GamepadAxisEventsAreYUp) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    e.caxis.value = -32768;  // SDL: stick pushed away from the player
    Input::HandleSdlEvent(e);
    Frame();
    EXPECT_NEAR(Input::StickVector().y, 1.f, 1e-5f);
    e.caxis.value = 0;
    Input::HandleSdlEvent(e);
    Frame();
    EXPECT_EQ(Input::StickVector(), Vec2(0, 0));
}

// A real (virtual) gamepad through SDL: plugged in, pushed, and found again after the
// host shuts SDL's controller support down and starts it again.
TEST_F(InputFeed, GamepadIsFoundAgainAfterSdlRestarts) {
    auto pump = [] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Input::HandleSdlEvent(e);
    };
    auto attach = [&] {
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 0, 0);
        pump();
        return index;
    };
    auto push = [&](Sint16 x) {
        SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(0));
        if (!j) return false;
        SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, x);
        pump();
        Frame();
        return true;
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first start" : "after a restart");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
        ASSERT_GE(attach(), 0) << SDL_GetError();
        ASSERT_TRUE(push(32767));
        EXPECT_NEAR(Input::StickVector().x, 1.f, 1e-3f);
        ASSERT_TRUE(push(0));
        EXPECT_EQ(Input::StickVector(), Vec2(0, 0));
        ASSERT_TRUE(push(-32767));
        if (run == 1) {
            // Unplugged while pushed: the stick lets go.
            SDL_JoystickDetachVirtual(0);
            pump();
            Frame();
            EXPECT_EQ(Input::StickVector(), Vec2(0, 0));
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        Input::InjectGamepadStick({0, 0});
    }
}

// Keys and a mouse button held when the window loses focus never see their release:
// both are let go so the tank does not keep driving.
TEST_F(InputFeed, FocusLossReleasesKeysAndTheMouseTouch) {
    Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    Frame();
    Frame();
    ASSERT_TRUE(Input::GetKey(Key::W));
    ASSERT_EQ(Input::touchCount(), 1);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::HandleSdlEvent(e);
    Frame();
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    EXPECT_EQ(Input::StickVector(), Vec2(0, 0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputFeed, KeyRepeatsAndUnknownKeysAreIgnored) {
    SDL_Event down = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D);
    Input::HandleSdlEvent(down);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::D));
    down.key.repeat = 1;
    Input::HandleSdlEvent(down);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::D));  // a held key's repeat is not a new press
    EXPECT_TRUE(Input::GetKey(Key::D));
    Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q));
    Frame();
    EXPECT_EQ(Input::StickVector(), Vec2(1, 0));
}

}  // namespace
