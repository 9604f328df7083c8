/*
 * Turns a group's padding, spacing and alignment into anchors, sizes and positions for its
 * children, and works out how much room they need. Row, column and grid groups take their children
 * from LayoutChildren, compute top-left offsets with y running downwards, and hand them to Place.
 * Place writes just the child's layout fields, so the child's rectangle changes when
 * RectTransform::Apply next runs on it. ContentSizeFitter goes the other way and sets the group's
 * own sizeDelta from PreferredSize, which must happen before that node is applied.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {
// A child's own size: fixed axes give their sizeDelta (valid before its first layout),
// stretched axes the rectangle they were last given.
Vec2 ChildSize(const RectTransform& k) {
    Vec2 s = k.size();
    for (int a = 0; a < 2; ++a)
        if (k.anchorMin[a] == k.anchorMax[a]) s[a] = k.sizeDelta[a];
    return s;
}
}  // namespace

// Sibling order is kept, and it decides the order in a row, column or grid. Inactive children,
// ones that opt out and ones without a RectTransform take up no slot and no spacing.
std::vector<RectTransform*> LayoutGroup::LayoutChildren(RectTransform& self) const {
    std::vector<RectTransform*> out;
    for (Transform* c : self.transform()->children()) {
        GameObject* go = c->gameObject();
        if (!go->activeSelf()) continue;
        if (auto* le = go->GetComponent<LayoutElement>(); le && le->ignoreLayout) continue;
        if (auto* rt = go->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Place(RectTransform& self, RectTransform& child, float x, float y, Vec2 size) {
    (void)self;
    // With both anchors on one point the span is zero, so sizeDelta is the whole size.
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // Converts a top-left corner to a pivot position, with y negated because UI space runs
    // upwards. A 100x40 child with a centred pivot at x 10, y 20 gets (10 + 50, -(20 + 20)) = (60,
    // -40).
    child.anchoredPosition = {x + child.pivot.x * size.x, -(y + (1 - child.pivot.y) * size.y)};
}

// --- row / column ---

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(RectTransform& self) {
    auto kids = LayoutChildren(self);
    float along = 0, across = 0;
    for (auto* k : kids) {
        Vec2 s = ChildSize(*k);
        along += vertical_ ? s.y : s.x;
        across = std::max(across, vertical_ ? s.x : s.y);
    }
    // The guard matters because size() - 1 is unsigned and would wrap round for an empty group. An
    // empty group thus needs its padding alone.
    if (!kids.empty()) along += spacing * float(kids.size() - 1);
    Vec2 r = vertical_ ? Vec2(across, along) : Vec2(along, across);
    return r + Vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self) {
    auto kids = LayoutChildren(self);
    if (kids.empty()) return;
    Vec2 inner = self.size() - Vec2(padding.left + padding.right, padding.top + padding.bottom);
    int axis = vertical_ ? 1 : 0, cross = 1 - axis;
    bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
    bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;

    std::vector<Vec2> sizes;
    float total = spacing * float(kids.size() - 1);
    for (auto* k : kids) {
        Vec2 s = ChildSize(*k);
        // The cross size is replaced only when the group both controls and expands that axis;
        // otherwise the child keeps its own.
        if (controlCross && expandCross) s[cross] = inner[cross];
        sizes.push_back(s);
        total += s[axis];
    }
    // Spare room is shared out evenly when the group controls and expands its children.
    float spare = inner[axis] - total;
    if (controlAlong && expandAlong && spare > 0) {
        // With 400 inside, two children of 100 and spacing 20, total is 220 and spare 180, so each
        // child grows by 90 and 190 + 20 + 190 fills the row.
        for (auto& s : sizes) s[axis] += spare / float(kids.size());
        total = inner[axis];
        spare = 0;
    }
    Vec2 align = AnchorFraction(childAlignment);  // x: 0 left, 1 right; y: 1 top, 0 bottom
    float alongFrac = vertical_ ? 1 - align.y : align.x;
    // Children that overflow start at the leading edge whatever the alignment, since negative
    // spare counts as zero. The cross offset below has no such limit, so an oversized child there
    // sticks out according to the alignment.
    float pos = std::max(0.f, spare) * alongFrac;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 s = sizes[i];
        float crossFrac = vertical_ ? align.x : 1 - align.y;
        float off = (inner[cross] - s[cross]) * crossFrac;
        float x = padding.left + (vertical_ ? off : pos);
        float y = padding.top + (vertical_ ? pos : off);
        Place(self, *kids[i], x, y, s);
        pos += s[axis] + spacing;
    }
}

// --- grid ---

void GridLayoutGroup::Reflect(Fields<GridLayoutGroup>& f) {
    ReflectBase(f);
    f("cellSize", &GridLayoutGroup::cellSize);
    f("spacing", &GridLayoutGroup::spacing);
    f("constraint", &GridLayoutGroup::constraint);
    f("constraintCount", &GridLayoutGroup::constraintCount);
}

// Columns are settled first and rows follow by rounding up. Five children with FixedRowCount 4
// give (5 + 3) / 4 = 2 columns and so 3 rows: the row count is an upper limit.
Vec2 GridLayoutGroup::GridShape(int count, float width) const {
    if (count <= 0) return {0, 0};
    int cols = 1;
    // Keeps a zero or negative constraintCount from dividing by zero below.
    int k = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) cols = k;
    else if (constraint == GridConstraint::FixedRowCount) cols = (count + k - 1) / k;
    else cols = std::max(1, int(std::floor((width - padding.left - padding.right + spacing.x) / (cellSize.x + spacing.x) + 1e-4f)));
    // Unused columns are dropped so that alignment works on the cells really filled.
    cols = std::min(cols, count);
    int rows = (count + cols - 1) / cols;
    return {float(cols), float(rows)};
}

// A Flexible grid wraps by the width of its current rectangle, so its preferred height depends on
// the last applied width.
Vec2 GridLayoutGroup::PreferredSize(RectTransform& self) {
    int n = int(LayoutChildren(self).size());
    Vec2 shape = GridShape(n, self.size().x);
    // Five cells of 100x100 in 3 columns with spacing 10 give 320x210. The max keeps an empty grid
    // from subtracting a spacing.
    Vec2 s = shape * cellSize + glm::max(shape - 1.f, Vec2(0)) * spacing;
    return s + Vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void GridLayoutGroup::Arrange(RectTransform& self) {
    auto kids = LayoutChildren(self);
    if (kids.empty()) return;
    Vec2 shape = GridShape(int(kids.size()), self.size().x);
    int cols = int(shape.x);
    Vec2 block = shape * cellSize + glm::max(shape - 1.f, Vec2(0)) * spacing;
    Vec2 inner = self.size() - Vec2(padding.left + padding.right, padding.top + padding.bottom);
    Vec2 align = AnchorFraction(childAlignment);
    // The whole block is aligned, not each row, so a short last row still starts at the block's
    // left edge.
    float ox = padding.left + (inner.x - block.x) * align.x;
    float oy = padding.top + (inner.y - block.y) * (1 - align.y);
    for (size_t i = 0; i < kids.size(); ++i) {
        int c = int(i) % cols, r = int(i) / cols;
        Place(self, *kids[i], ox + float(c) * (cellSize.x + spacing.x), oy + float(r) * (cellSize.y + spacing.y), cellSize);
    }
}

// --- fitter ---

void ContentSizeFitter::Fit(RectTransform& self, const Rect& parentRect) {
    auto* group = GetComponent<LayoutGroup>();
    if (!group) return;
    Vec2 pref = group->PreferredSize(self);
    // Apply adds the anchors' span back to sizeDelta, so it is taken off here. Stretched over a
    // parent 600 high with 900 needed, sizeDelta.y becomes 300.
    Vec2 span = parentRect.size() * (self.anchorMax - self.anchorMin);
    if (horizontalFit == FitMode::PreferredSize) self.sizeDelta.x = pref.x - span.x;
    if (verticalFit == FitMode::PreferredSize) self.sizeDelta.y = pref.y - span.y;
}

}  // namespace engine::ui
