#pragma once
// What a UI widget receives from the event system, and the handler interfaces a component
// implements to receive it. The event data lives only for the call: keep nothing from it.
#include "engine/scene/MathTypes.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0};       // screen pixels, origin bottom-left
    Vec2 delta{0};          // since the previous event for this pointer
    Vec2 pressPosition{0};
    float scrollDelta = 0;
    bool dragging = false;
    GameObject* pointerPress = nullptr;  // object that took the press (this call only)
    GameObject* pointerDrag = nullptr;
    GameObject* hovered = nullptr;       // raycast result under the pointer now
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
    // Drags normally start once the pointer moved a few pixels (so a tap stays a click);
    // widgets that follow the finger from the first pixel (the joystick) say false.
    virtual bool UseDragThreshold() const { return true; }
};
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };

}  // namespace engine
