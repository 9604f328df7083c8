/*
 * Turns finger drags, keys and a gamepad stick into one input vector and places the handle to
 * match. A finger press takes the pointer and goes through BasePress to OnDrag; Update feeds keys
 * in while no pointer is held. Both paths meet in ApplyInput, which calls the kind's HandleInput
 * before it places the handle. The kinds replace the press, release and HandleInput steps and
 * build on the base versions. pointerId_ names the finger that steers and stickActive_ marks the
 * keys steering; taking a pointer clears the latter.
 */
#include "engine/ui/Joystick.h"

#include "engine/input/Input.h"
#include "engine/scene/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

// --------------------------------------------------------------------------- base

void Joystick::Awake() {
    // ShowImage puts these alphas back, so an image that began half transparent returns that way
    // after being hidden.
    if (RectTransform* bg = background.Get())
        if (auto* img = bg->GetComponent<Image>()) bgColor = img->color;
    if (RectTransform* h = handle.Get())
        if (auto* img = h->GetComponent<Image>()) handleColor = img->color;
}

void Joystick::Start() {
    // A negative range would move the handle against the drag.
    handleRange = std::max(0.f, handleRange);
    deadZone = std::max(0.f, deadZone);
    // The drag mathematics measure from the base's centre and place the handle around it.
    if (RectTransform* bg = background.Get()) bg->pivot = {0.5f, 0.5f};
    if (RectTransform* h = handle.Get()) {
        // With pivot and anchors in the middle, anchored position (0, 0) is the base's centre,
        // which CenterHandle and ApplyInput count on.
        h->pivot = {0.5f, 0.5f};
        h->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    }
    CenterHandle();
}

void Joystick::CheckCanvas() {
    if (!GetComponentInParent<Canvas>()) Log::Error("The Joystick is not placed inside a canvas");
}

void Joystick::OnEnable() {
    CheckCanvas();
    // Shown again after a forced release (a wall hides the stick for a moment): a finger
    // lifted long ago, but a keyboard has nothing to lift, so a key still held drives again.
    stickHeldThroughRelease_ = false;
}

// Ends a press silently: no hook and no touchUpCallback runs.
void Joystick::OnDisable() {
    input = {0, 0};
    CenterHandle();
    pointerId_.reset();
    stickActive_ = false;
}

float Joystick::CanvasScale() const {
    Canvas* c = GetComponentInParent<Canvas>();
    return c ? c->scaleFactor() : 1.f;
}

void Joystick::CenterHandle() {
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition({0, 0});
}

void Joystick::ShowBase(bool show) {
    if (RectTransform* bg = background.Get()) bg->gameObject()->SetActive(show);
}

void Joystick::ShowImage(bool show) {
    auto set = [](RectTransform* rt, float a) {
        if (!rt) return;
        if (auto* img = rt->GetComponent<Image>()) img->color.a = a;
    };
    set(background.Get(), show ? bgColor.a : 0.f);
    set(handle.Get(), show ? handleColor.a : 0.f);
    if (show) stickHeldThroughRelease_ = false;  // as when the whole stick is shown again
}

// When the point cannot be converted, the answer is the base's current position, so MoveBaseTo
// leaves it in place.
Vec2 Joystick::ScreenPointToAnchoredPosition(Vec2 screen) const {
    auto* baseRect = GetComponent<RectTransform>();
    RectTransform* bg = background.Get();
    Vec2 local{0, 0};
    if (!baseRect || !bg || !baseRect->ScreenPointToLocal(screen, local)) return bg ? bg->anchoredPosition : Vec2(0);
    return local - bg->AnchorReference();
}

void Joystick::MoveBaseTo(Vec2 screen) {
    if (RectTransform* bg = background.Get()) bg->SetAnchoredPosition(ScreenPointToAnchoredPosition(screen));
}

// ApplyInput has already stored the raw value, so lengths between the dead zone and 1 need no
// work. With deadZone 0.2, a length of 0.15 becomes zero, 0.6 stays and 1.4 is cut to 1.
void Joystick::HandleInput(float magnitude, Vec2 normalised, Vec2 /*radius*/) {
    if (magnitude > deadZone) {
        if (magnitude > 1) input = normalised;
    } else {
        input = {0, 0};
    }
}

// The unused axis is dropped before the length is taken, so the dead zone and rim see only the
// axis in use: (0.3, 0.9) counts as 0.3 when Horizontal. The handle is placed last, from the input
// HandleInput left.
void Joystick::ApplyInput(Vec2 raw, Vec2 radius) {
    if (axisOptions == AxisOptions::Horizontal) raw.y = 0;
    if (axisOptions == AxisOptions::Vertical) raw.x = 0;
    input = raw;
    float mag = glm::length(raw);
    HandleInput(mag, mag > 0 ? raw / mag : Vec2(0), radius);
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(input * radius * handleRange);
}

void Joystick::OnDrag(PointerEventData& e) {
    if (!pointerId_ || *pointerId_ != e.pointerId) return;
    if (hooks.allowDrag && !hooks.allowDrag()) return;
    RectTransform* bg = background.Get();
    if (!bg) return;
    Vec2 centre{bg->transform()->position().x, bg->transform()->position().y};
    Vec2 radius = bg->sizeDelta * 0.5f;
    // Pointer positions are in screen pixels and sizeDelta in UI units. A base 200 wide at scale 2
    // has radius 100 and denom 200, so a finger 100 pixels right of centre gives 0.5. A zero denom
    // would divide by zero, hence the test below.
    Vec2 denom = radius * CanvasScale();
    if (denom.x == 0 || denom.y == 0) return;
    ApplyInput((e.position - centre) / denom, radius);
}

// Going through OnDrag makes the input follow the finger from the press itself, before it moves.
// The caller has already taken the pointer, so a refusal here does not stop later drags; allowDrag
// decides those.
void Joystick::BasePress(PointerEventData& e) {
    if (hooks.allowPress && !hooks.allowPress()) return;
    bool drag = hooks.onPress ? hooks.onPress() : true;
    if (!drag) return;
    OnDrag(e);
    if (touchDownCallback) touchDownCallback();
}

// When allowRelease refuses, input and handle keep their last values, although the caller has
// already let go of the pointer or keys.
void Joystick::BaseRelease() {
    if (hooks.allowRelease && !hooks.allowRelease()) return;
    if (hooks.onRelease) hooks.onRelease();
    input = {0, 0};
    CenterHandle();
    if (touchUpCallback) touchUpCallback();
}

// The latest finger wins: the id is replaced even if another finger held it, and that one's drags
// and lift are then ignored.
void Joystick::TakePointer(const PointerEventData& e) {
    pointerId_ = e.pointerId;
    stickActive_ = false;
    stickHeldThroughRelease_ = false;
}

void Joystick::OnPointerDown(PointerEventData& e) {
    TakePointer(e);
    BasePress(e);
}

void Joystick::OnPointerUp(PointerEventData& e) {
    // A lift with no owner passes this test, so a finger that lifts after a forced release still
    // reaches BaseRelease.
    if (pointerId_ && *pointerId_ != e.pointerId) return;
    pointerId_.reset();
    BaseRelease();
}

void Joystick::OnPointerUp() {
    ShowBase(false);
    input = {0, 0};
    CenterHandle();
    // The finger (or key) that was steering no longer does until it presses again.
    pointerId_.reset();
    if (stickActive_) stickHeldThroughRelease_ = true;
    stickActive_ = false;
}

float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0) return value;
    if (axisOptions == AxisOptions::Both) {
        float len = glm::length(input);
        float angle = len > 0 ? std::acos(std::clamp(input.y / len, -1.f, 1.f)) * math::kRad2Deg : 0.f;
        if (snapAxis == AxisOptions::Horizontal) return (angle < 22.5f || angle > 157.5f) ? 0.f : (value > 0 ? 1.f : -1.f);
        if (snapAxis == AxisOptions::Vertical) return (angle > 67.5f && angle < 112.5f) ? 0.f : (value > 0 ? 1.f : -1.f);
        return value;
    }
    return value > 0 ? 1.f : -1.f;
}

void Joystick::StickPress() {
    if (hooks.allowPress && !hooks.allowPress()) return;
    if (hooks.onPress && !hooks.onPress()) return;
    stickActive_ = true;
    if (touchDownCallback) touchDownCallback();
}

// BaseRelease may be refused by its hook, so the input is zeroed again here. stickActive_ is
// cleared first, so the release callbacks already see isPressed() as false.
void Joystick::StickRelease() {
    stickActive_ = false;
    BaseRelease();
    input = {0, 0};  // whatever the kind: a released key stops the tank
    CenterHandle();
}

void Joystick::Update() {
    if (!keyboardInput || pointerId_) return;
    Vec2 v = Input::StickVector();
    if (stickHeldThroughRelease_) {
        if (glm::length(v) > 0) return;
        stickHeldThroughRelease_ = false;
    }
    if (glm::length(v) > 0) {
        if (!stickActive_) StickPress();
        // Still false when a hook refused the press; the next Update with the stick pushed asks
        // again.
        if (!stickActive_) return;
        if (hooks.allowDrag && !hooks.allowDrag()) return;
        RectTransform* bg = background.Get();
        // Set only around ApplyInput, so the HandleInput overrides can tell keys from a finger
        // through fedByStick.
        feedingFromStick_ = true;
        ApplyInput(v, bg ? bg->sizeDelta * 0.5f : Vec2(0));
        feedingFromStick_ = false;
    } else if (stickActive_) {
        StickRelease();
    }
}

// --------------------------------------------------------------------------- dynamic

void DynamicJoystick::Start() {
    moveThreshold = std::max(0.f, moveThreshold);
    Joystick::Start();
    ShowBase(false);
}

void DynamicJoystick::OnPointerDown(PointerEventData& e) {
    TakePointer(e);
    // The base moves before BasePress, whose drag step measures from the base's position; the
    // other way round the press would be measured from the old place.
    MoveBaseTo(e.position);
    ShowBase(true);
    BasePress(e);
}

void DynamicJoystick::OnPointerUp(PointerEventData& e) {
    if (pointerId_ && *pointerId_ != e.pointerId) return;
    pointerId_.reset();
    ShowBase(false);
    BaseRelease();
}

// Past the threshold the base moves by the excess: with moveThreshold 1, radius 100 and magnitude
// 1.5 it shifts 50 units towards the finger, which is then back at the rim. The base version then
// limits the input.
void DynamicJoystick::HandleInput(float magnitude, Vec2 normalised, Vec2 radius) {
    if (magnitude > moveThreshold && !fedByStick())
        if (RectTransform* bg = background.Get()) bg->SetAnchoredPosition(bg->anchoredPosition + normalised * (magnitude - moveThreshold) * radius);
    Joystick::HandleInput(magnitude, normalised, radius);
}

void DynamicJoystick::StickPress() {
    ShowBase(true);
    Joystick::StickPress();
}

void DynamicJoystick::StickRelease() {
    ShowBase(false);
    Joystick::StickRelease();
}

// --------------------------------------------------------------------------- floating

void FloatingJoystick::Start() {
    Joystick::Start();
    ShowBase(false);
}

void FloatingJoystick::OnPointerDown(PointerEventData& e) {
    TakePointer(e);
    MoveBaseTo(e.position);
    ShowBase(true);
    BasePress(e);
}

// BaseRelease is not called, so the release hooks and touchUpCallback stay out of it. Letting go
// of a key does go through it, in StickRelease.
void FloatingJoystick::OnPointerUp(PointerEventData& e) {
    if (pointerId_ && *pointerId_ != e.pointerId) return;
    pointerId_.reset();
    ShowBase(false);
}

void FloatingJoystick::StickPress() {
    ShowBase(true);
    Joystick::StickPress();
}

void FloatingJoystick::StickRelease() {
    ShowBase(false);
    Joystick::StickRelease();
}

// --------------------------------------------------------------------------- fixed

void FixedJoystick::OnPointerDown(PointerEventData& e) {
    TakePointer(e);
    // A forced release hides every kind's base; this kind never hides it otherwise, so
    // the next press must bring it back or it would stay hidden for good.
    ShowBase(true);
    BasePress(e);
}

void FixedJoystick::OnPointerUp(PointerEventData& e) {
    if (pointerId_ && *pointerId_ != e.pointerId) return;
    // Dropping the pointer makes isPressed() false and lets Update read the keys again.
    pointerId_.reset();
}

// --------------------------------------------------------------------------- variable

void VariableJoystick::SetMode(JoystickType type) {
    joystickType = type;
    if (type == JoystickType::Fixed) {
        if (RectTransform* bg = background.Get()) bg->SetAnchoredPosition(fixedPosition);
        ShowBase(true);
    } else {
        ShowBase(false);
    }
}

void VariableJoystick::Start() {
    Joystick::Start();
    // Recorded before SetMode, which moves a Fixed base to this position; in the other order the
    // base would be sent to the default (0, 0).
    if (RectTransform* bg = background.Get()) fixedPosition = bg->anchoredPosition;
    SetMode(joystickType);
}

void VariableJoystick::OnPointerDown(PointerEventData& e) {
    TakePointer(e);
    // A refusal leaves the base where it was, shown or hidden, but the pointer is already taken.
    if (hooks.allowVariablePress && !hooks.allowVariablePress()) return;
    if (joystickType != JoystickType::Fixed) MoveBaseTo(e.position);
    ShowBase(true);  // in Fixed mode only after a forced release hid it
    if (hooks.onVariablePress) hooks.onVariablePress();
    BasePress(e);
}

void VariableJoystick::OnPointerUp(PointerEventData& e) {
    if (pointerId_ && *pointerId_ != e.pointerId) return;
    pointerId_.reset();
    // A refusal leaves the base visible and the input at its last value, with the pointer already
    // dropped.
    if (hooks.allowVariableRelease && !hooks.allowVariableRelease()) return;
    if (joystickType != JoystickType::Fixed) ShowBase(false);
    BaseRelease();
}

void VariableJoystick::HandleInput(float magnitude, Vec2 normalised, Vec2 radius) {
    // Only the Dynamic mode trails the finger.
    if (joystickType == JoystickType::Dynamic && magnitude > moveThreshold && !fedByStick())
        if (RectTransform* bg = background.Get()) bg->SetAnchoredPosition(bg->anchoredPosition + normalised * (magnitude - moveThreshold) * radius);
    Joystick::HandleInput(magnitude, normalised, radius);
}

// Asked before the base is shown, so a refused key press leaves it hidden. stickActive_ stays
// false then, and Update tries again while the stick is pushed.
void VariableJoystick::StickPress() {
    if (hooks.allowVariablePress && !hooks.allowVariablePress()) return;
    if (joystickType != JoystickType::Fixed) ShowBase(true);
    if (hooks.onVariablePress) hooks.onVariablePress();
    Joystick::StickPress();
}

// Unlike a finger's lift, this does not ask allowVariableRelease: letting go of the keys hides a
// base that is not Fixed and zeroes the input.
void VariableJoystick::StickRelease() {
    if (joystickType != JoystickType::Fixed) ShowBase(false);
    Joystick::StickRelease();
}

}  // namespace engine::ui
