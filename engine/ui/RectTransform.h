#pragma once
// The rectangle of a UI node, beside its Transform. Anchors are fractions of the parent's
// rectangle; the pivot is a fraction of this rectangle; anchoredPosition places the pivot
// relative to the anchor reference point; sizeDelta is the size beyond the anchors' span.
//
// The UI layout pass writes the result into the Transform's local position, so the world
// position of a UI node is its pivot in screen pixels (canvases put their root at the
// screen centre with the canvas scale). Code that moves a UI node's Transform (tweens,
// flying icons) is honoured: the next layout folds the move into anchoredPosition.
#include "engine/scene/Reflect.h"
#include "engine/ui/UiRect.h"

#include <vector>

namespace engine::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class GraphicRaycaster;
class LayoutGroup;
class RectMask2D;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    static void Reflect(Fields<RectTransform>& f);

    // Local rectangle relative to the pivot (from the last layout or setter).
    const Rect& rect() const { return rect_; }
    // False until the first layout pass (or setter) gave this node its rectangle.
    bool laidOut() const { return rectKnown_; }
    Vec2 size() const { return rect_.size(); }

    // Setters apply at once against the parent rectangle of the last layout, so code that
    // moves a widget and reads its screen position in the same frame sees the new place.
    void SetAnchoredPosition(Vec2 p);
    // Puts the pivot at a point of the parent's local space through the anchored position,
    // so the layout keeps the place (also before the node's first layout). Widgets that
    // follow something in the world are placed this way, never by their transform.
    void SetLocalPoint(Vec2 local) { SetAnchoredPosition(local - AnchorReference()); }
    void SetSizeDelta(Vec2 s);
    void SetAnchors(Vec2 mn, Vec2 mx);
    // Stretch over the whole parent (anchors 0..1, no size delta, centred).
    void SetStretch();

    // The four corners in world (screen pixel) space: bottom-left, top-left, top-right,
    // bottom-right.
    void GetWorldCorners(Vec2 out[4]) const;
    Rect ScreenRect() const;
    // Screen point to this node's local space (relative to the pivot); false when the
    // node is degenerate (zero scale).
    bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;
    // Where anchoredPosition (0,0) puts the pivot, in the parent's local space.
    Vec2 AnchorReference() const;
    // The parent's rectangle: the parent RectTransform's current one when there is a
    // parent RectTransform (so nodes the layout skipped while hidden still place
    // correctly), else the one the last layout passed down.
    Rect parentRect() const;

    // Layout: computes the rectangle inside `parentRect` (the parent's local rectangle)
    // and writes the local position.
    void Apply(const Rect& parentRect);
    void Refresh() { Apply(parentRect()); }
    // Root canvases are sized by the screen, not by a parent.
    void SetRootRect(Vec2 size) {
        rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        sizeDelta = size;
        rectKnown_ = true;
    }

    // The UI components on this node's object. The layout and draw passes visit every
    // node every frame, and asking an object for each kind by type costs more than the
    // rest of both passes; so they are gathered once and gathered again whenever the
    // object's component list changes. Destroyed components read empty.
    struct Parts {
        Ref<Canvas> canvas;
        Ref<GraphicRaycaster> raycaster;
        Ref<CanvasGroup> group;
        Ref<RectMask2D> mask;
        Ref<LayoutGroup> layoutGroup;
        Ref<ContentSizeFitter> fitter;
        std::vector<Ref<Graphic>> graphics;  // in component order
    };
    const Parts& parts() const;

    // A node placed through its Transform before its first layout (Instantiate at a
    // position) keeps that place: the first layout turns it into anchoredPosition.
    void Awake() override;

private:
    Vec2 AnchorReferenceIn(const Rect& parent) const;
    mutable Parts parts_;
    mutable std::vector<int> partsOf_;  // instance ids of the components parts_ was read from
    mutable uint32_t partsVersion_ = ~0u;  // the object's componentsVersion when partsOf_ last matched
    Rect rect_{-50, -50, 100, 100};
    Rect parentRect_{0, 0, 0, 0};
    Vec2 written_{0, 0};
    bool hasWritten_ = false;
    bool rectKnown_ = false;
    bool placedBeforeLayout_ = false;
};

}  // namespace engine::ui
