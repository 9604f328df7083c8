#pragma once
// The on-screen joystick: a base (background) and a handle inside it. Dragging from the
// base's centre gives an input of length at most 1: the offset over (base radius x canvas
// scale), the axis option applied, zeroed inside the dead zone and normalised beyond the
// rim; the handle is drawn at input x radius x handleRange.
//
// Kinds differ in what a press and a release do (see each subclass). The game adds its own
// rules through `hooks` (when a press counts, what it switches); the widget knows nothing
// of stages or players.
//
// Without a touch screen the keyboard (WASD, arrows) and a gamepad's left stick drive the
// same input: pushing the stick acts as a press, letting go as a release that always
// returns the input to zero (a key that is let go must not keep the tank driving).
#include "engine/input/PointerEvents.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <optional>

namespace engine::ui {

class Canvas;
class RectTransform;

enum class AxisOptions { Both, Horizontal, Vertical };
enum class JoystickType { Fixed, Floating, Dynamic };

struct JoystickHooks {
    std::function<bool()> allowPress;    // false: the base press is ignored
    std::function<bool()> onPress;       // an accepted press; false: do not treat it as a drag
    std::function<bool()> allowDrag;     // false: drags leave the input alone
    std::function<bool()> allowRelease;  // false: the base release does nothing
    std::function<void()> onRelease;     // an accepted release, before the input is zeroed
    // Variable kind only: its own press and release conditions and the press side effect.
    std::function<bool()> allowVariablePress;
    std::function<bool()> allowVariableRelease;
    std::function<void()> onVariablePress;
};

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    float handleRange = 1;
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    bool keyboardInput = true;  // read WASD / arrows / gamepad while no finger drives it

    Vec2 input{0, 0};
    std::function<void()> touchDownCallback;
    std::function<void()> touchUpCallback;
    Color bgColor{1, 1, 1, 1};
    Color handleColor{1, 1, 1, 1};
    JoystickHooks hooks;

    float Horizontal() const { return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x; }
    float Vertical() const { return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y; }
    Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    void SetCallback(std::function<void()> down, std::function<void()> up) {
        touchDownCallback = std::move(down);
        touchUpCallback = std::move(up);
    }
    // show: base and handle alphas back to those remembered at creation; hide: alpha 0.
    void ShowImage(bool show);
    // The forced release (death, walls, tutorials): hide the base, zero the input, centre
    // the handle. Nothing else (no callbacks, no hooks).
    void OnPointerUp();
    bool isPressed() const { return pointerId_.has_value() || stickActive_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    bool UseDragThreshold() const override { return false; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    template <class T>
    static void ReflectJoystick(Fields<T>& f) {
        f("handleRange", &T::handleRange);
        f("deadZone", &T::deadZone);
        f("axisOptions", &T::axisOptions);
        f("snapX", &T::snapX);
        f("snapY", &T::snapY);
        f("background", &T::background);
        f("handle", &T::handle);
        f("keyboardInput", &T::keyboardInput);
    }
    // The press and release every kind builds on.
    void BasePress(PointerEventData& e);
    void BaseRelease();
    // Dead zone and rim; the dynamic kinds move the base first.
    virtual void HandleInput(float magnitude, Vec2 normalised, Vec2 radius);
    void ApplyInput(Vec2 raw, Vec2 radius);
    // Screen point to the base's anchored position (moving the base under the finger).
    Vec2 ScreenPointToAnchoredPosition(Vec2 screen) const;
    void MoveBaseTo(Vec2 screen);
    void ShowBase(bool show);
    void CenterHandle();
    float CanvasScale() const;
    // Keyboard/gamepad press and release; kinds may show or hide the base.
    virtual void StickPress();
    virtual void StickRelease();
    // A finger takes over from the keys: it owns the input until it lifts.
    void TakePointer(const PointerEventData& e);
    // True while the keys or the gamepad feed the input: the base stays where it is (it
    // follows fingers, and a held key would otherwise walk it off the screen).
    bool fedByStick() const { return feedingFromStick_; }

    std::optional<int> pointerId_;

private:
    float SnapFloat(float value, AxisOptions snapAxis) const;
    void CheckCanvas();
    bool stickActive_ = false;
    bool feedingFromStick_ = false;
    // After a forced release the keys, like a finger, must let go before they steer again,
    // unless the stick is shown again first (then a held key drives on).
    bool stickHeldThroughRelease_ = false;
};

// Base appears where the finger lands and follows it beyond moveThreshold; hidden again
// on release, which also zeroes the input.
class DynamicJoystick : public Joystick {
public:
    float moveThreshold = 1;
    static void Reflect(Fields<DynamicJoystick>& f) {
        ReflectJoystick(f);
        f("moveThreshold", &DynamicJoystick::moveThreshold);
    }
    void Start() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    using Joystick::OnPointerUp;

protected:
    void HandleInput(float magnitude, Vec2 normalised, Vec2 radius) override;
    void StickPress() override;
    void StickRelease() override;
};

// Base appears where the finger lands; a release only hides it (input stays).
class FloatingJoystick : public Joystick {
public:
    static void Reflect(Fields<FloatingJoystick>& f) { ReflectJoystick(f); }
    void Start() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    using Joystick::OnPointerUp;

protected:
    void StickPress() override;
    void StickRelease() override;
};

// Base stays where the layout puts it; a release does nothing at all. A press shows the
// base again after a forced release hid it.
class FixedJoystick : public Joystick {
public:
    static void Reflect(Fields<FixedJoystick>& f) { ReflectJoystick(f); }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    using Joystick::OnPointerUp;
};

// Switches between the three behaviours at run time.
class VariableJoystick : public Joystick {
public:
    float moveThreshold = 1;
    JoystickType joystickType = JoystickType::Fixed;
    Vec2 fixedPosition{0, 0};
    static void Reflect(Fields<VariableJoystick>& f) {
        ReflectJoystick(f);
        f("moveThreshold", &VariableJoystick::moveThreshold);
        f("joystickType", &VariableJoystick::joystickType);
    }
    void SetMode(JoystickType type);
    void Start() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    using Joystick::OnPointerUp;

protected:
    void HandleInput(float magnitude, Vec2 normalised, Vec2 radius) override;
    void StickPress() override;
    void StickRelease() override;
};

}  // namespace engine::ui

TANK_ENUM_NAMES(engine::ui::AxisOptions, {"Both", 0}, {"Horizontal", 1}, {"Vertical", 2});
TANK_ENUM_NAMES(engine::ui::JoystickType, {"Fixed", 0}, {"Floating", 1}, {"Dynamic", 2});
