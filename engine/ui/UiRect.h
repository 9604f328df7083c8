#pragma once
// An axis-aligned rectangle in UI units or screen pixels (y up).
#include "engine/scene/EnumNames.h"
#include "engine/scene/MathTypes.h"

#include <algorithm>

namespace engine::ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    static Rect MinMax(Vec2 mn, Vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    Rect Intersect(const Rect& o) const {
        Vec2 mn = glm::max(min(), o.min()), mx = glm::min(max(), o.max());
        mx = glm::max(mn, mx);
        return MinMax(mn, mx);
    }
    bool operator==(const Rect&) const = default;
};

// Nine anchor points of a box, used for text alignment and layout groups' child alignment.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
// 0, 0.5 or 1 along x (left to right) and y (bottom to top) for an anchor.
inline Vec2 AnchorFraction(TextAnchor a) {
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1.f - (i / 3) * 0.5f};
}

}  // namespace engine::ui

TANK_ENUM_NAMES(engine::ui::TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8});
