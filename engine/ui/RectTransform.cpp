/*
 * Computes a UI node's rectangle from its anchors, pivot, position and size, and keeps it in step
 * with the node's Transform. Setters change the fields and call Refresh, which runs the same Apply
 * as the layout pass. Apply first takes in moves made directly on the Transform, by comparing its
 * position with written_, and then writes the new position back. The corner and point conversions
 * read the Transform's world matrix together with the rectangle, so they reflect the last Apply.
 * Separately, parts() caches the node's UI components until the object's list changes.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

void RectTransform::Reflect(Fields<RectTransform>& f) {
    f("anchorMin", &RectTransform::anchorMin);
    f("anchorMax", &RectTransform::anchorMax);
    f("pivot", &RectTransform::pivot);
    f("anchoredPosition", &RectTransform::anchoredPosition);
    f("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    anchoredPosition = p;
    Refresh();
}
void RectTransform::SetSizeDelta(Vec2 s) {
    sizeDelta = s;
    Refresh();
}
// Position and sizeDelta stay as they are, so the size changes with the span: going from a point
// to 0..1 with sizeDelta 100 in a parent 800 wide gives a width of 900.
void RectTransform::SetAnchors(Vec2 mn, Vec2 mx) {
    anchorMin = mn;
    anchorMax = mx;
    Refresh();
}
void RectTransform::SetStretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
    Refresh();
}

Rect RectTransform::parentRect() const {
    if (const Transform* p = transform()->parent())
        if (auto* prt = p->gameObject()->GetComponent<RectTransform>()) return prt->rect();
    return parentRect_;
}

Vec2 RectTransform::AnchorReference() const { return AnchorReferenceIn(parentRect()); }

Vec2 RectTransform::AnchorReferenceIn(const Rect& parent) const {
    return parent.min() + parent.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void RectTransform::Awake() {
    Vec3 lp = transform()->localPosition();
    // Once Apply has written, the local position is the layout's own and must not be read as a
    // placement. A position of exactly zero counts as not placed, so anchoredPosition decides.
    placedBeforeLayout_ = !hasWritten_ && (lp.x != 0 || lp.y != 0);
}

void RectTransform::Apply(const Rect& parent) {
    Transform* t = transform();
    Vec3 lp = t->localPosition();
    if (placedBeforeLayout_) {
        placedBeforeLayout_ = false;
        parentRect_ = parent;
        // Solves the position formula below for anchoredPosition, so this layout puts the node
        // back where it was found.
        anchoredPosition = Vec2(lp.x, lp.y) - AnchorReferenceIn(parent);
    }
    // Someone moved the Transform since the last layout: keep that move.
    if (hasWritten_ && (lp.x != written_.x || lp.y != written_.y)) anchoredPosition += Vec2(lp.x, lp.y) - written_;
    parentRect_ = parent;
    Vec2 span = parent.size() * (anchorMax - anchorMin);
    Vec2 size = span + sizeDelta;
    // The rectangle is relative to the pivot: a width of 200 with pivot 0.25 runs from -50 to 150.
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    Vec2 pos = AnchorReferenceIn(parent) + anchoredPosition;
    if (pos.x != lp.x || pos.y != lp.y) t->SetLocalPosition({pos.x, pos.y, lp.z});
    // The next Apply compares the Transform with this value exactly; anything else stored here
    // would pass for an outside move and be added to anchoredPosition.
    written_ = pos;
    hasWritten_ = true;
    rectKnown_ = true;
}

const RectTransform::Parts& RectTransform::parts() const {
    // Layout and drawing ask every node every frame; the list itself rarely changes.
    const uint32_t version = gameObject()->componentsVersion();
    if (version == partsVersion_) return parts_;
    partsVersion_ = version;
    const auto& comps = gameObject()->components();
    // The version can change while the list ends up the same. Comparing instance ids in order then
    // saves the casts and keeps the cached parts.
    bool same = comps.size() == partsOf_.size();
    for (size_t i = 0; same && i < comps.size(); ++i) same = comps[i]->GetInstanceID() == partsOf_[i];
    if (same) return parts_;
    // The first of each kind, as GetComponent would answer.
    parts_ = Parts{};
    partsOf_.clear();
    for (const auto& c : comps) {
        partsOf_.push_back(c->GetInstanceID());
        Component* p = c.get();
        // Graphics are all collected, while the other kinds keep the first one found.
        if (auto* g = dynamic_cast<Graphic*>(p)) parts_.graphics.emplace_back(g);
        else if (auto* cv = dynamic_cast<Canvas*>(p); cv && !parts_.canvas.WasSet()) parts_.canvas = cv;
        else if (auto* r = dynamic_cast<GraphicRaycaster*>(p); r && !parts_.raycaster.WasSet()) parts_.raycaster = r;
        else if (auto* cg = dynamic_cast<CanvasGroup*>(p); cg && !parts_.group.WasSet()) parts_.group = cg;
        else if (auto* m = dynamic_cast<RectMask2D*>(p); m && !parts_.mask.WasSet()) parts_.mask = m;
        else if (auto* lg = dynamic_cast<LayoutGroup*>(p); lg && !parts_.layoutGroup.WasSet()) parts_.layoutGroup = lg;
        else if (auto* f = dynamic_cast<ContentSizeFitter*>(p); f && !parts_.fitter.WasSet()) parts_.fitter = f;
    }
    return parts_;
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    const Mat4& m = transform()->localToWorldMatrix();
    Vec2 mn = rect_.min(), mx = rect_.max();
    Vec2 local[4] = {{mn.x, mn.y}, {mn.x, mx.y}, {mx.x, mx.y}, {mx.x, mn.y}};
    for (int i = 0; i < 4; ++i) {
        Vec4 w = m * Vec4(local[i], 0, 1);
        out[i] = {w.x, w.y};
    }
}

// The axis-aligned box around the corners, so a rotated node gets a larger one: a 100x100 square
// turned by 45 degrees measures about 141 each way.
Rect RectTransform::ScreenRect() const {
    Vec2 c[4];
    GetWorldCorners(c);
    Vec2 mn = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    Vec2 mx = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return Rect::MinMax(mn, mx);
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
    const Mat4& m = transform()->localToWorldMatrix();
    // UI nodes are flat: solve the 2x2 part (rotation about z and scale) only.
    float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return false;
    // Removes the translation, then applies the inverse of the 2x2 part. With scale 2 and origin
    // (100, 50), screen point (120, 90) leaves (20, 40) and gives local (10, 20).
    Vec2 p = screen - Vec2(m[3][0], m[3][1]);
    local = {(d * p.x - b * p.y) / det, (-c * p.x + a * p.y) / det};
    return true;
}

}  // namespace engine::ui
