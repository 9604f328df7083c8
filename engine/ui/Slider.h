#pragma once
// A value between min and max shown as a fill (HP bars, experience) and optionally a
// handle; when interactable the player drags it.
#include "engine/input/PointerEvents.h"
#include "engine/scene/Reflect.h"

#include <functional>

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;    // stretched from the start edge to the value
    Ref<RectTransform> handleRect;  // anchored at the value

    static void Reflect(Fields<Slider>& f);

    float value() const { return value_; }
    void SetValue(float v);                  // clamps (and rounds for wholeNumbers), notifies
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    std::function<void(float)> onValueChanged;

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    bool UseDragThreshold() const override { return false; }

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);
    float value_ = 0;
};

}  // namespace engine::ui

TANK_ENUM_NAMES(engine::ui::SliderDirection, {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3});
