#pragma once
// Raw player input for one frame: touches (a held left mouse button acts as one touch),
// mouse buttons and wheel, keys, and the "stick": WASD / arrow keys or a gamepad's left
// stick, which the on-screen joystick reads so the game plays without a touch screen.
//
// Screen points are window pixels with the origin at the BOTTOM-LEFT corner and y up,
// the same space the UI's canvases live in.
//
// Events arrive at any time (the window host forwards every SDL event, the headless host
// and tests inject them) and are queued; Update(frame) turns the queue into this frame's
// state. It is idempotent per frame, so the host may call it and the event system calls
// it again at the start of the frame without harm.
#include "engine/scene/MathTypes.h"

#include <cstdint>
#include <vector>

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;        // stays with its finger (or the mouse) from Began to Ended
    Vec2 position{0};
    Vec2 deltaPosition{0};   // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerPhase { Down, Move, Up };

enum class Key : uint8_t {
    None, W, A, S, D, Up, Down, Left, Right, Space, Return, Escape, Backspace, Tab,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Count
};

class Input {
public:
    // The pointer id (and touch fingerId) of the mouse; fingers get 0, 1, 2...
    static constexpr int kMousePointerId = -1;

    // --- feeding ---
    static void HandleSdlEvent(const SDL_Event& e);
    static void InjectPointer(int id, PointerPhase phase, Vec2 screenPos);
    static void InjectMouseMove(Vec2 screenPos);       // hover, no button
    static void InjectMouseButton(int button, bool down);  // 0 left, 1 right, 2 middle (left also a touch)
    static void InjectScroll(float delta);             // mouse wheel, + is away from the user
    static void InjectKey(Key key, bool down);
    static void InjectGamepadStick(Vec2 value);        // -1..1 each, y up
    static void SetScreenSize(int width, int height);
    static Vec2 screenSize();

    // Applies the queued events; call once per frame before the game reads input.
    static void Update(uint64_t frame);
    // Drops every touch, key and queued event (tests, focus loss).
    static void Reset();

    // --- reading ---
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static float mouseScrollDelta();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // WASD/arrows, else the gamepad's left stick past its dead zone; length at most 1.
    static Vec2 StickVector();

    // Dead zone of the gamepad stick (fraction of full travel).
    static constexpr float kGamepadDeadZone = 0.15f;
};

}  // namespace engine
