#pragma once
// Layout groups place their active children; the UI layout pass calls Arrange before it
// lays out the children, so their rectangles follow at once. Children are anchored to the
// group's top-left corner and keep their own pivots.
#include "engine/scene/Reflect.h"
#include "engine/ui/UiRect.h"

#include <vector>

namespace engine::ui {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void Reflect(Fields<RectOffset>& f) {
        f("left", &RectOffset::left);
        f("right", &RectOffset::right);
        f("top", &RectOffset::top);
        f("bottom", &RectOffset::bottom);
    }
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Positions the children inside `self` (whose rectangle is already computed).
    virtual void Arrange(RectTransform& self) = 0;
    // Size the children need, padding included (for ContentSizeFitter).
    virtual Vec2 PreferredSize(RectTransform& self) = 0;

protected:
    std::vector<RectTransform*> LayoutChildren(RectTransform& self) const;
    // Places a child's top-left corner at (x, y) below/right of the group's top-left.
    static void Place(RectTransform& self, RectTransform& child, float x, float y, Vec2 size);
    template <class T>
    static void ReflectBase(Fields<T>& f) {
        f("padding", &T::padding);
        f("childAlignment", &T::childAlignment);
    }
};

// A single row (Horizontal) or column (Vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Arrange(RectTransform& self) override;
    Vec2 PreferredSize(RectTransform& self) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    template <class T>
    static void ReflectLine(Fields<T>& f) {
        ReflectBase(f);
        f("spacing", &T::spacing);
        f("childControlWidth", &T::childControlWidth);
        f("childControlHeight", &T::childControlHeight);
        f("childForceExpandWidth", &T::childForceExpandWidth);
        f("childForceExpandHeight", &T::childForceExpandHeight);
    }

private:
    bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static void Reflect(Fields<VerticalLayoutGroup>& f) { ReflectLine(f); }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static void Reflect(Fields<HorizontalLayoutGroup>& f) { ReflectLine(f); }
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size, filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    static void Reflect(Fields<GridLayoutGroup>& f);
    void Arrange(RectTransform& self) override;
    Vec2 PreferredSize(RectTransform& self) override;
    // Columns and rows for `count` children in a group `width` units wide.
    Vec2 GridShape(int count, float width) const;
};

enum class FitMode { Unconstrained, PreferredSize };

// Resizes its node to what its layout group needs (a scroll view's content).
class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    static void Reflect(Fields<ContentSizeFitter>& f) {
        f("horizontalFit", &ContentSizeFitter::horizontalFit);
        f("verticalFit", &ContentSizeFitter::verticalFit);
    }
    void Fit(RectTransform& self, const Rect& parentRect);
};

// Opt a child out of its parent's layout group.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    static void Reflect(Fields<LayoutElement>& f) { f("ignoreLayout", &LayoutElement::ignoreLayout); }
};

}  // namespace engine::ui

TANK_ENUM_NAMES(engine::ui::GridConstraint, {"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2});
TANK_ENUM_NAMES(engine::ui::FitMode, {"Unconstrained", 0}, {"PreferredSize", 1});
