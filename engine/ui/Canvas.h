#pragma once
// A canvas is the root of a UI tree (or a nested layer with its own sorting). Overlay and
// camera canvases both cover the screen: the camera mode only names the camera that
// screen/world conversions of this canvas use.
#include "engine/scene/Reflect.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    int sortingOrder = 0;
    // A nested canvas draws (and takes touches) at its own sortingOrder instead of its
    // parent's place in the hierarchy.
    bool overrideSorting = false;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float planeDistance = 100;

    static void Reflect(Fields<Canvas>& f);

    // Screen pixels per UI unit; set by the layout pass on root canvases (nested canvases
    // answer their root's).
    float scaleFactor() const;
    void SetScaleFactor(float s) { scaleFactor_ = s; }
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The order this canvas draws at: its own when root or overriding, else its parent's.
    int EffectiveSortingOrder() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1;
};

// Marks a canvas whose graphics take touches (the UI ray-cast receiver).
class GraphicRaycaster : public Component {
public:
    bool ignoreReversedGraphics = true;
    static void Reflect(Fields<GraphicRaycaster>& f) { f("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics); }
};

// Fades and locks a whole subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    static void Reflect(Fields<CanvasGroup>& f) {
        f("alpha", &CanvasGroup::alpha);
        f("interactable", &CanvasGroup::interactable);
        f("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        f("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }
};

// Clips the drawing and the touches of everything below to this node's rectangle.
class RectMask2D : public Component {
public:
    static void Reflect(Fields<RectMask2D>&) {}
};

}  // namespace engine::ui

TANK_ENUM_NAMES(engine::ui::RenderMode, {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"Overlay", 0}, {"Camera", 1});
