/*
 * Finds a canvas's place among nested canvases by walking up the transform parents, and keeps it
 * registered with the scene's UiSystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::Reflect(Fields<Canvas>& f) {
    f("sortingOrder", &Canvas::sortingOrder);
    f("overrideSorting", &Canvas::overrideSorting);
    f("renderMode", &Canvas::renderMode);
    f("planeDistance", &Canvas::planeDistance);
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

// Overwrites the result on the way up, so the topmost enabled canvas wins. Disabled ones are
// skipped, and with none enabled above, the canvas answers itself.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    if (isRootCanvas()) return scaleFactor_;
    return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor_;
}

// Climbs until a canvas overrides or is a root: under a root of order 5, a plain child with
// sortingOrder 9 answers 5.
int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    Transform* p = transform()->parent();
    Canvas* parent = p ? p->gameObject()->GetComponentInParent<Canvas>() : nullptr;
    return parent ? parent->EffectiveSortingOrder() : sortingOrder;
}

void Canvas::Awake() { scene()->GetSystem<UiSystem>(); }
void Canvas::OnEnable() { scene()->GetSystem<UiSystem>().AddCanvas(this); }
void Canvas::OnDisable() {
    if (auto* s = scene()->FindSystem<UiSystem>()) s->RemoveCanvas(this);
}

}  // namespace engine::ui
