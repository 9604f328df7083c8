/*
 * Moves a content rectangle inside a viewport in response to drags, the wheel and leftover speed.
 * Pointer handlers work out a wanted anchoredPosition, CalculateOffset tells how far that position
 * is out of bounds, and SetContentPosition applies the result on the enabled axes. LateUpdate
 * measures the speed while a drag lasts and, after release, uses it to glide, spring back or stop
 * at an end. The content's edges are compared directly with the viewport's rectangle, so both must
 * share one local space, as they do when the content is the viewport's direct child.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {
namespace {
// How far content dragged past its end actually moves: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result has the sign of over and stays below viewSize. Pulled 100 past the end of a view
    // of 200: 100 * 0.55 / 200 = 0.275, and (1 - 1 / 1.275) * 200 is about 43.
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}
}  // namespace

void ScrollRect::Reflect(Fields<ScrollRect>& f) {
    f("content", &ScrollRect::content);
    f("viewport", &ScrollRect::viewport);
    f("horizontal", &ScrollRect::horizontal);
    f("vertical", &ScrollRect::vertical);
    f("movementType", &ScrollRect::movementType);
    f("elasticity", &ScrollRect::elasticity);
    f("inertia", &ScrollRect::inertia);
    f("decelerationRate", &ScrollRect::decelerationRate);
    f("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

void ScrollRect::Awake() {
    if (RectTransform* c = content.Get()) prevPosition_ = c->anchoredPosition;
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

// Pointers are measured in the viewport's space, which stays still during a drag. In the content's
// own space each move would shift the next reading.
bool ScrollRect::LocalPointer(Vec2 screen, Vec2& local) const {
    RectTransform* v = View();
    return v && v->ScreenPointToLocal(screen, local);
}

// Tests a proposed position without moving anything, so callers can correct it first. Disabled
// axes, and everything when Unrestricted, report zero.
Vec2 ScrollRect::CalculateOffset(Vec2 position) const {
    Vec2 off{0, 0};
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v || movementType == MovementType::Unrestricted) return off;
    Rect view = v->rect();
    Vec2 cmin = c->AnchorReference() + position + c->rect().min();
    Vec2 csize = c->rect().size();
    for (int a = 0; a < 2; ++a) {
        if (a == 0 ? !horizontal : !vertical) continue;
        // For a view from -100 to 100 and content from -250 to 50, the top edge is 50 short and
        // the offset is 50. Content longer than the view can't leave a gap at both ends, so one
        // branch is enough.
        float mn = cmin[a], mx = cmin[a] + csize[a];
        if (csize[a] <= view.size()[a]) {
            // Shorter than the view: it rests at the top (vertical) or the left (horizontal).
            off[a] = a == 1 ? view.max().y - mx : view.min().x - mn;
        } else if (mn > view.min()[a]) {
            off[a] = view.min()[a] - mn;
        } else if (mx < view.max()[a]) {
            off[a] = view.max()[a] - mx;
        }
    }
    return off;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    // A locked axis keeps its present value, whatever the caller computed for it.
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    if (p != c->anchoredPosition) c->SetAnchoredPosition(p);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    // The first pointer owns the drag; a second one is ignored until it ends.
    if (!c || dragging_) return;
    Vec2 local;
    if (!LocalPointer(e.position, local)) return;
    pointerStart_ = local;
    contentStart_ = c->anchoredPosition;
    prevPosition_ = c->anchoredPosition;
    // Taking hold of gliding content stops it.
    velocity_ = {0, 0};
    dragging_ = true;
    dragPointer_ = e.pointerId;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c || !dragging_ || e.pointerId != dragPointer_) return;
    Vec2 local;
    if (!LocalPointer(e.position, local)) return;
    // Measured from the start of the drag instead of adding up steps. After a pull past the end,
    // Clamped content stays put until the pointer has come back by the same amount.
    Vec2 pos = contentStart_ + (local - pointerStart_);
    Vec2 off = CalculateOffset(pos);
    if (movementType == MovementType::Clamped) {
        pos += off;
    } else if (movementType == MovementType::Elastic) {
        Vec2 viewSize = View()->rect().size();
        // First back to the edge, then out again by the damped amount. Since off points inwards,
        // subtracting moves outwards: off -100 in a view of 200 ends about 43 past the edge.
        pos += off;
        for (int a = 0; a < 2; ++a)
            if (off[a] != 0) pos[a] -= RubberDelta(off[a], viewSize[a]);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // The speed is kept, since LateUpdate glides on from it.
    if (e.pointerId == dragPointer_) dragging_ = false;
}

// With both axes enabled the wheel moves only the vertical one.
void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 pos = c->anchoredPosition;
    // Wheel away from the user shows what is above: the content moves down.
    if (vertical) pos.y -= e.scrollDelta * scrollSensitivity;
    else if (horizontal) pos.x += e.scrollDelta * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos);
    velocity_ = {0, 0};
    SetContentPosition(pos);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    // Components update before the frame's layout: a list opened this frame has no real
    // rectangles yet, and clamping against them would shift it.
    if (!c || !v || !c->laidOut() || !v->laidOut()) return;
    float dt = Time::unscaledDeltaTime();
    // The speed measurement below divides by dt.
    if (dt <= 0) return;
    Vec2 pos = c->anchoredPosition;
    Vec2 off = CalculateOffset(pos);
    if (!dragging_ && (off != Vec2(0) || velocity_ != Vec2(0))) {
        for (int a = 0; a < 2; ++a) {
            if (a == 0 ? !horizontal : !vertical) {
                // Speed left on a locked axis would keep this block running every frame.
                velocity_[a] = 0;
                continue;
            }
            if (movementType == MovementType::Elastic && off[a] != 0) {
                float speed = velocity_[a];
                // SmoothDamp takes the speed and updates it, so a glide that crosses the end runs
                // smoothly into the spring. Below one unit per second it counts as stopped.
                pos[a] = math::SmoothDamp(pos[a], pos[a] + off[a], speed, elasticity, std::numeric_limits<float>::infinity(), dt);
                if (std::abs(speed) < 1) speed = 0;
                velocity_[a] = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 falls to 135 after one second, whether in one step or many.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                pos[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Asked again because the glide has moved pos since off was computed. This also pulls
            // content back after its size or the viewport's has changed.
            Vec2 o = CalculateOffset(pos);
            pos += o;
            for (int a = 0; a < 2; ++a)
                if (o[a] != 0) velocity_[a] = 0;  // hit the end: stop there
        }
        SetContentPosition(pos);
    }
    if (dragging_ && inertia) {
        Vec2 v = (c->anchoredPosition - prevPosition_) / dt;
        // A running average: at dt 0.02 the newest sample weighs 20%. Holding the pointer still
        // before release lets the speed fade, so the content isn't flung.
        velocity_ = glm::mix(velocity_, v, std::min(1.f, dt * 10));
    }
    prevPosition_ = c->anchoredPosition;
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return 0;
    // The content's bottom edge if anchoredPosition.y were zero. From it follow the positions
    // where the top edges meet (pTop) and where the bottom edges meet (pBottom).
    float cmin0 = c->AnchorReference().y + c->rect().y;
    float pTop = v->rect().max().y - c->rect().height - cmin0;
    float pBottom = v->rect().y - cmin0;
    if (pBottom - pTop <= 0) return 0;
    // With a view from -100 to 100, content 500 high and cmin0 -400, pTop is 0 and pBottom 300, so
    // a position of 75 reads as 0.25.
    return std::clamp((c->anchoredPosition.y - pTop) / (pBottom - pTop), 0.f, 1.f);
}

// The inverse of verticalNormalizedPosition, with t limited to 0..1. It has no effect while
// vertical is off, because SetContentPosition keeps y.
void ScrollRect::SetVerticalNormalizedPosition(float t) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    float cmin0 = c->AnchorReference().y + c->rect().y;
    float pTop = v->rect().max().y - c->rect().height - cmin0;
    float pBottom = v->rect().y - cmin0;
    // Content no taller than the view has no range to scroll, so it rests at the top.
    if (pBottom <= pTop) return SetContentPosition({c->anchoredPosition.x, pTop});
    SetContentPosition({c->anchoredPosition.x, pTop + (pBottom - pTop) * std::clamp(t, 0.f, 1.f)});
    // Otherwise a glide in progress would carry the content away from the place just set.
    velocity_ = {0, 0};
}

}  // namespace engine::ui
