#pragma once
// The UI's per-scene service. In the late-update hook of every frame it
//   1. lays out every canvas tree (scaler, anchors, layout groups, size fitters), writing
//      each node's Transform so that world positions are screen pixels, and
//   2. lists what to draw, in order: canvases by sorting order (nested canvases with
//      override sorting as their own layers), inside a canvas by hierarchy (later siblings
//      on top), with canvas-group alpha and rectangle-mask clipping folded in.
// The same list answers ray casts (topmost first), so what the player sees on top is what
// takes the touch. Headless hosts run exactly the same pass; only painting is skipped.
#include "engine/scene/Scene.h"
#include "engine/ui/UiRect.h"

#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;

struct DrawItem {
    Ref<Graphic> graphic;
    Vec2 corners[4];     // screen pixels: bottom-left, top-left, top-right, bottom-right
    Rect screenRect;     // bounds of the corners
    Vec2 localSize{0};   // the rectangle in UI units (screen pixels per unit = corners / this)
    Rect clip;           // valid when hasClip
    bool hasClip = false;
    float alpha = 1;     // product of the canvas groups above
    bool raycast = false;
    bool interactable = true;
    int canvasOrder = 0;
};

class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene);

    void OnLateUpdate(float dt) override;
    int Order() const override { return 100; }  // after the other late-update systems

    void Layout();
    void BuildDrawList();
    const std::vector<DrawItem>& drawItems() const { return items_; }
    // The topmost touch receiver under a screen point: a graphic with raycastTarget under
    // a canvas that has a GraphicRaycaster, not blocked by a canvas group, inside its clip.
    GameObject* Raycast(Vec2 screen) const;

    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    std::vector<Canvas*> RootCanvases() const;

private:
    struct Ctx {
        Rect clip;
        bool hasClip = false;
        float alpha = 1;
        bool blocks = true;
        bool interactable = true;
        bool raycaster = false;
        size_t layer = 0;
    };
    struct Layer {
        int order;
        std::vector<DrawItem> items;
    };
    void LayoutChildren(Transform* t, const Rect& parentRect);
    void Visit(Transform* t, Ctx ctx, bool isRoot);

    Scene& scene_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Layer> layers_;
    std::vector<DrawItem> items_;
};

}  // namespace engine::ui
