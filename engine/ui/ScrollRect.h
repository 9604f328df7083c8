#pragma once
// A scroll view: the content (a child of the viewport, usually sized by a layout group and
// a ContentSizeFitter) is dragged inside the viewport, which clips it (give the viewport a
// RectMask2D). Released content keeps gliding and slows down (inertia); it never leaves
// the viewport when Clamped, and springs back when Elastic.
#include "engine/input/PointerEvents.h"
#include "engine/scene/Reflect.h"

namespace engine::ui {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's rectangle when empty
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float elasticity = 0.1f;        // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 60;     // UI units per wheel notch

    static void Reflect(Fields<ScrollRect>& f);

    Vec2 velocity() const { return velocity_; }
    bool isDragging() const { return dragging_; }
    // 0 at the top (or left) end, 1 at the bottom (or right).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    void StopMovement() { velocity_ = {0, 0}; }

    void Awake() override;
    void LateUpdate() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    // How far the content at `position` must move to sit inside the viewport.
    Vec2 CalculateOffset(Vec2 position) const;

private:
    RectTransform* View() const;
    bool LocalPointer(Vec2 screen, Vec2& local) const;
    void SetContentPosition(Vec2 p);
    Vec2 pointerStart_{0};
    Vec2 contentStart_{0};
    Vec2 velocity_{0};
    Vec2 prevPosition_{0};
    bool dragging_ = false;
    int dragPointer_ = 0;
};

}  // namespace engine::ui

TANK_ENUM_NAMES(engine::ui::MovementType, {"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2});
