#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace engine {
namespace {

struct QueuedPointer {
    int id;
    PointerPhase phase;
    Vec2 pos;
};

struct State {
    std::vector<QueuedPointer> queue;
    std::vector<Touch> touches;
    uint64_t frame = ~0ull;
    bool anyFrame = false;
    Vec2 mouse{0};
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    std::array<bool, 3> pendingMouseDown{}, pendingMouseUp{};
    float scroll = 0, pendingScroll = 0;
    std::array<bool, static_cast<size_t>(Key::Count)> keyHeld{}, keyDown{}, keyUp{};
    std::vector<std::pair<Key, bool>> keyQueue;
    Vec2 pad{0};
    Vec2 screen{540, 960};  // the headless frame size until a host says otherwise
    // SDL finger ids are 64-bit and arbitrary; each live finger gets the lowest free small id.
    std::map<std::pair<int64_t, int64_t>, int> fingers;
    // Named by instance id, not kept as a pointer: SDL closes every controller when its
    // subsystem shuts down (a host closing and reopening), and a pointer would dangle.
    SDL_JoystickID controllerId = -1;
};

State& S() {
    static State s;
    return s;
}

int AllocFingerId(State& s) {
    for (int id = 0;; ++id) {
        bool used = false;
        for (auto& [k, v] : s.fingers)
            if (v == id) used = true;
        if (!used) return id;
    }
}

Key FromScancode(SDL_Scancode c) {
    switch (c) {
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        default: break;
    }
    if (c >= SDL_SCANCODE_F1 && c <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (c - SDL_SCANCODE_F1));
    return Key::None;
}

// SDL gives window coordinates with y down; the game's screen space has y up.
Vec2 FromWindow(float x, float y) { return {x, S().screen.y - y}; }

bool ValidKey(Key k) { return k > Key::None && k < Key::Count; }

Touch* FindTouch(State& s, int id) {
    for (auto& t : s.touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

}  // namespace

void Input::HandleSdlEvent(const SDL_Event& e) {
    State& s = S();
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                // The finger already came as a touch; the mouse position still follows it,
                // as on a phone, so "is the mouse over the UI" asks about the finger and
                // not about wherever the mouse last was.
                s.mouse = FromWindow(float(e.motion.x), float(e.motion.y));
                return;
            }
            InjectMouseMove(FromWindow(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) {
                s.mouse = FromWindow(float(e.button.x), float(e.button.y));
                return;
            }
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (b < 0) return;
            Vec2 p = FromWindow(float(e.button.x), float(e.button.y));
            s.mouse = p;
            if (b == 0) InjectPointer(kMousePointerId, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, p);
            else InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            InjectScroll(float(e.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touches SDL makes up from the mouse (SDL_HINT_MOUSE_TOUCH_EVENTS): the mouse
            // already is a touch of its own, so it would press twice.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            auto key = std::make_pair(int64_t(e.tfinger.touchId), int64_t(e.tfinger.fingerId));
            Vec2 p{e.tfinger.x * s.screen.x, (1.f - e.tfinger.y) * s.screen.y};
            auto it = s.fingers.find(key);
            if (e.type == SDL_FINGERDOWN) {
                if (it != s.fingers.end()) return;  // a repeated down for a finger we hold
                int id = AllocFingerId(s);
                s.fingers[key] = id;
                InjectPointer(id, PointerPhase::Down, p);
            } else if (it != s.fingers.end()) {
                int id = it->second;
                if (e.type == SDL_FINGERUP) s.fingers.erase(it);
                InjectPointer(id, e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move, p);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return;
            if (Key k = FromScancode(e.key.keysym.scancode); k != Key::None) InjectKey(k, e.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // One gamepad drives the stick: the first plugged in, or the next one once it
            // is gone.
            if (!SDL_GameControllerFromInstanceID(s.controllerId)) {
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                    s.controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (e.cdevice.which == s.controllerId) {
                if (SDL_GameController* c = SDL_GameControllerFromInstanceID(s.controllerId)) SDL_GameControllerClose(c);
                s.controllerId = -1;
                s.pad = {0, 0};
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            float v = std::clamp(e.caxis.value / 32767.f, -1.f, 1.f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) InjectGamepadStick({v, s.pad.y});
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) InjectGamepadStick({s.pad.x, -v});  // SDL's y is down
            break;
        }
        case SDL_WINDOWEVENT:
            // The host sets the screen size in drawable pixels (SetScreenSize); window
            // events speak in points, so they are not used for it.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while another window has focus never come back to us.
                for (size_t k = 1; k < s.keyHeld.size(); ++k)
                    if (s.keyHeld[k]) InjectKey(static_cast<Key>(k), false);
                // Nor does a mouse button released outside the window: a held joystick
                // would keep the tank driving.
                if (FindTouch(s, kMousePointerId)) InjectPointer(kMousePointerId, PointerPhase::Up, s.mouse);
            }
            break;
        default: break;
    }
}

void Input::InjectPointer(int id, PointerPhase phase, Vec2 pos) {
    State& s = S();
    s.queue.push_back({id, phase, pos});
    if (id == kMousePointerId) {
        s.mouse = pos;
        if (phase == PointerPhase::Down) s.pendingMouseDown[0] = true;
        if (phase == PointerPhase::Up) s.pendingMouseUp[0] = true;
    }
}

void Input::InjectMouseMove(Vec2 pos) {
    State& s = S();
    s.mouse = pos;
    // While the left button is held the mouse is a touch and its moves are touch moves.
    if (FindTouch(s, kMousePointerId) || std::any_of(s.queue.begin(), s.queue.end(), [](auto& q) { return q.id == kMousePointerId; }))
        s.queue.push_back({kMousePointerId, PointerPhase::Move, pos});
}

void Input::InjectMouseButton(int button, bool down) {
    if (button == 0) return InjectPointer(kMousePointerId, down ? PointerPhase::Down : PointerPhase::Up, S().mouse);
    if (button < 0 || button > 2) return;
    (down ? S().pendingMouseDown : S().pendingMouseUp)[size_t(button)] = true;
}

void Input::InjectScroll(float delta) { S().pendingScroll += delta; }
void Input::InjectKey(Key key, bool down) {
    if (!ValidKey(key)) return;
    S().keyQueue.push_back({key, down});
}
void Input::InjectGamepadStick(Vec2 v) { S().pad = glm::clamp(v, Vec2(-1), Vec2(1)); }

void Input::SetScreenSize(int w, int h) {
    if (w > 0 && h > 0) S().screen = {float(w), float(h)};
}
Vec2 Input::screenSize() { return S().screen; }

void Input::Update(uint64_t frame) {
    State& s = S();
    if (s.anyFrame && s.frame == frame) return;
    s.anyFrame = true;
    s.frame = frame;

    // Touches that ended last frame are gone; the rest hold still unless an event moves them.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                    s.touches.end());
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }

    // A touch that begins and ends between two frames must still be seen as Began for one
    // frame: its later events wait for the next frame.
    std::vector<QueuedPointer> later;
    std::vector<int> blocked;
    for (auto& q : s.queue) {
        if (std::find(blocked.begin(), blocked.end(), q.id) != blocked.end()) {
            later.push_back(q);
            continue;
        }
        Touch* t = FindTouch(s, q.id);
        switch (q.phase) {
            case PointerPhase::Down:
                if (t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Began)) {
                    blocked.push_back(q.id);
                    later.push_back(q);
                } else if (!t) {
                    s.touches.push_back({q.id, q.pos, {0, 0}, TouchPhase::Began});
                }
                break;
            case PointerPhase::Move:
                if (!t || t->phase == TouchPhase::Ended) break;
                t->deltaPosition += q.pos - t->position;
                t->position = q.pos;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                break;
            case PointerPhase::Up:
                if (!t) break;
                if (t->phase == TouchPhase::Began) {
                    blocked.push_back(q.id);
                    later.push_back(q);
                    break;
                }
                t->deltaPosition += q.pos - t->position;
                t->position = q.pos;
                t->phase = TouchPhase::Ended;
                break;
        }
    }
    s.queue = std::move(later);

    s.mouseDown = s.pendingMouseDown;
    s.mouseUp = s.pendingMouseUp;
    s.pendingMouseDown = {};
    s.pendingMouseUp = {};
    for (size_t b = 0; b < 3; ++b) {
        if (s.mouseDown[b]) s.mouseHeld[b] = true;
        if (s.mouseUp[b] && !s.mouseDown[b]) s.mouseHeld[b] = false;
    }
    // The left button follows the mouse touch so that both views agree.
    s.mouseHeld[0] = FindTouch(s, kMousePointerId) && FindTouch(s, kMousePointerId)->phase != TouchPhase::Ended;

    s.scroll = s.pendingScroll;
    s.pendingScroll = 0;

    s.keyDown = {};
    s.keyUp = {};
    for (auto& [k, down] : s.keyQueue) {
        size_t i = static_cast<size_t>(k);
        if (down) {
            if (!s.keyHeld[i]) s.keyDown[i] = true;
            s.keyHeld[i] = true;
        } else {
            if (s.keyHeld[i]) s.keyUp[i] = true;
            s.keyHeld[i] = false;
        }
    }
    s.keyQueue.clear();
}

void Input::Reset() {
    State& s = S();
    SDL_JoystickID controller = s.controllerId;
    Vec2 screen = s.screen;
    s = State{};
    s.controllerId = controller;
    s.screen = screen;
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
    auto& t = S().touches;
    if (i < 0 || i >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(i)];
}
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouseHeld[size_t(b)]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouseDown[size_t(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouseUp[size_t(b)]; }
Vec2 Input::mousePosition() { return S().mouse; }
float Input::mouseScrollDelta() { return S().scroll; }
bool Input::GetKey(Key k) { return ValidKey(k) && S().keyHeld[static_cast<size_t>(k)]; }
bool Input::GetKeyDown(Key k) { return ValidKey(k) && S().keyDown[static_cast<size_t>(k)]; }
bool Input::GetKeyUp(Key k) { return ValidKey(k) && S().keyUp[static_cast<size_t>(k)]; }

Vec2 Input::StickVector() {
    Vec2 v{0};
    if (GetKey(Key::D) || GetKey(Key::Right)) v.x += 1;
    if (GetKey(Key::A) || GetKey(Key::Left)) v.x -= 1;
    if (GetKey(Key::W) || GetKey(Key::Up)) v.y += 1;
    if (GetKey(Key::S) || GetKey(Key::Down)) v.y -= 1;
    if (v.x == 0 && v.y == 0) {
        Vec2 p = S().pad;
        float len = glm::length(p);
        if (len <= kGamepadDeadZone) return {0, 0};
        // Rescale past the dead zone so a small push starts near zero, not at 0.15.
        float scaled = std::min(1.f, (len - kGamepadDeadZone) / (1.f - kGamepadDeadZone));
        return p / len * scaled;
    }
    float len = glm::length(v);
    return len > 1 ? v / len : v;
}

}  // namespace engine
