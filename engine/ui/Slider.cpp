/*
 * Turns a number in a range into anchor positions, and pointer positions back into that number.
 * Pointer events and code calls alike end in a clamped write to value_ followed by UpdateVisuals,
 * which places the fill and handle if they are set. Loading writes value_ unclamped, so Awake has
 * to run before the value is relied on.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::Reflect(Fields<Slider>& f) {
    f("minValue", &Slider::minValue);
    f("maxValue", &Slider::maxValue);
    f("wholeNumbers", &Slider::wholeNumbers);
    f("interactable", &Slider::interactable);
    f("direction", &Slider::direction);
    f("fillRect", &Slider::fillRect);
    f("handleRect", &Slider::handleRect);
    f.Custom("value", [](Slider& s, const Json& j, LoadContext& ctx) {
        float v = 0;
        FieldCodec<float>::Read(j, v, ctx);
        s.value_ = v;  // clamped in Awake, once min and max are known whatever the key order
    });
}

void Slider::Awake() {
    value_ = Clamp(value_);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // Sorting the bounds allows a descending range, since std::clamp is undefined when lo exceeds
    // hi. With minValue 10 and maxValue 0, a fraction of 0.25 gives 7.5 and normalizedValue
    // returns 0.25 again.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float nv = Clamp(v);
    // Compared after clamping, so dragging on past an end does not notify again.
    bool changed = nv != value_;
    value_ = nv;
    UpdateVisuals();
    // Called last, so the callback sees the new value and anchors already in place.
    if (changed && onValueChanged) onValueChanged(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.f, 1.f)); }

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int a = vertical ? 1 : 0;
    if (RectTransform* f = fillRect.Get()) {
        Vec2 mn = f->anchorMin, mx = f->anchorMax;
        // Only the slide axis is written; the cross axis keeps its anchors. At t = 0.25 the fill
        // spans 0 to 0.25, or 0.75 to 1 when reversed.
        mn[a] = reverse ? 1 - t : 0;
        mx[a] = reverse ? 1 : t;
        f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handleRect.Get()) {
        Vec2 mn = h->anchorMin, mx = h->anchorMax;
        mn[a] = mx[a] = reverse ? 1 - t : t;
        h->SetAnchors(mn, mx);
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    auto* rt = GetComponent<RectTransform>();
    Vec2 local;
    if (!rt || !rt->ScreenPointToLocal(screen, local)) return;
    const Rect& r = rt->rect();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    float len = vertical ? r.height : r.width;
    if (len <= 0) return;
    float t = vertical ? (local.y - r.y) / len : (local.x - r.x) / len;
    SetNormalizedValue(reverse ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (interactable && GroupsAllowInteraction(gameObject())) SetFromPointer(e.position);
}
void Slider::OnDrag(PointerEventData& e) {
    // Tested again on each drag event, so disabling the slider mid-drag freezes its value.
    if (interactable && GroupsAllowInteraction(gameObject())) SetFromPointer(e.position);
}

}  // namespace engine::ui
