/*
 * Turns the scene's canvas trees into one flat, back-to-front list of graphics and answers touch
 * queries from it. Each late update first lays the trees out from the top down, every node taking
 * its parent's finished rectangle, then walks them again to collect items by layer and flatten the
 * layers. The second walk reads corners the first one settled, so the two must run in that order.
 * Touch queries see the list as last built, so a moved widget is hit at its old place until the
 * next build.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

namespace {
// Takes the extremes of all four corners, so a rotated rectangle gets its enclosing box: (0,5),
// (5,10), (10,5), (5,0) give a 10 by 10 box at the origin.
Rect Bounds(const Vec2 c[4]) {
    return Rect::MinMax(glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3])), glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3])));
}
}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {
    // The callback keeps a bare pointer to this system, so it may only be called while the system
    // is alive.
    scene_.GetSystem<EventSystem>().SetRaycaster([this](Vec2 p) { return Raycast(p); });
}

void UiSystem::AddCanvas(Canvas* c) {
    for (auto& r : canvases_)
        if (r.Get() == c) return;
    canvases_.emplace_back(c);
}

void UiSystem::RemoveCanvas(Canvas* c) {
    // References that no longer resolve are dropped along with the requested canvas.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [c](const Ref<Canvas>& r) { return !r || r.Get() == c; }),
                    canvases_.end());
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> out;
    for (auto& r : canvases_)
        if (Canvas* c = r.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Stable, so canvases with equal sorting order keep the order in which they were added.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UiSystem::OnLateUpdate(float) {
    Layout();
    BuildDrawList();
}

// --------------------------------------------------------------------------- layout

void UiSystem::Layout() {
    Vec2 screen = Input::screenSize();
    for (Canvas* c : RootCanvases()) {
        auto* scaler = c->GetComponent<CanvasScaler>();
        float s = scaler && scaler->enabled() ? scaler->ComputeScale(screen) : 1.f;
        c->SetScaleFactor(s);
        Transform* t = c->transform();
        // The root sits at the screen centre, scaled, so world units are screen pixels.
        Vec3 pos{screen.x * 0.5f, screen.y * 0.5f, 0};
        if (t->parent()) {
            if (t->position() != pos) t->SetPosition(pos);
        } else if (t->localPosition() != pos) {
            t->SetLocalPosition(pos);
        }
        // Uniform, so a model shown under a widget keeps its proportions.
        if (t->localScale() != Vec3(s)) t->SetLocalScale(Vec3(s));
        if (t->localRotation() != Quat(1, 0, 0, 0)) t->SetLocalRotation(Quat(1, 0, 0, 0));
        auto* rt = c->gameObject()->GetOrAddComponent<RectTransform>();
        rt->pivot = {0.5f, 0.5f};
        // The root is sized in UI units and its scale brings it back to pixels: a 1920x1080 screen
        // at scale 1.5 gives 1280x720 units.
        rt->SetRootRect(screen / s);
        if (auto* g = c->GetComponent<LayoutGroup>(); g && g->enabled()) g->Arrange(*rt);
        LayoutChildren(t, rt->rect());
    }
}

void UiSystem::LayoutChildren(Transform* t, const Rect& parentRect) {
    for (Transform* ch : t->children()) {
        GameObject* go = ch->gameObject();
        // An inactive subtree is not laid out and keeps its last values.
        if (!go->activeSelf()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) {
            // A node without a rectangle is transparent to layout: its children are placed against
            // the nearest rectangle above.
            LayoutChildren(ch, parentRect);
            continue;
        }
        const RectTransform::Parts& parts = rt->parts();
        // The order matters: the fitter runs before Apply works out the rectangle, the group then
        // arranges inside that rectangle, and only then are the children visited.
        if (ContentSizeFitter* f = parts.fitter.Get(); f && f->enabled()) f->Fit(*rt, parentRect);
        rt->Apply(parentRect);
        if (LayoutGroup* g = parts.layoutGroup.Get(); g && g->enabled()) g->Arrange(*rt);
        LayoutChildren(ch, rt->rect());
    }
}

// --------------------------------------------------------------------------- draw list

void UiSystem::BuildDrawList() {
    layers_.clear();
    for (Canvas* c : RootCanvases()) {
        Ctx ctx;
        Visit(c->transform(), ctx, true);
    }
    // Stable, so equal orders keep visiting order: a nested overriding canvas with its root's
    // order still lands above everything in the root's own layer.
    std::stable_sort(layers_.begin(), layers_.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    items_.clear();
    for (auto& l : layers_)
        for (auto& it : l.items) items_.push_back(std::move(it));
}

// The context is passed by value, so what a node changes reaches its descendants but not its
// siblings.
void UiSystem::Visit(Transform* t, Ctx ctx, bool isRoot) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    auto* rt = go->GetComponent<RectTransform>();
    // Nodes without a rectangle (plain holders) can still carry a canvas or a group.
    RectTransform::Parts loose;
    if (!rt) {
        loose.canvas = go->GetComponent<Canvas>();
        loose.raycaster = go->GetComponent<GraphicRaycaster>();
        loose.group = go->GetComponent<CanvasGroup>();
    }
    const RectTransform::Parts& parts = rt ? rt->parts() : loose;
    if (Canvas* c = parts.canvas.Get(); c && c->enabled()) {
        GraphicRaycaster* gr = parts.raycaster.Get();
        // Replaced, not combined: a nested canvas without an enabled raycaster turns touches off
        // for its subtree, even under a root that has one.
        ctx.raycaster = gr && gr->enabled();
        if (isRoot || c->overrideSorting) {
            layers_.push_back({c->sortingOrder, {}});
            // Kept as an index because layers_ can reallocate as nested canvases add layers.
            ctx.layer = layers_.size() - 1;
        }
    }
    if (CanvasGroup* g = parts.group.Get(); g && g->enabled()) {
        if (g->ignoreParentGroups) {
            ctx.alpha = g->alpha;
            ctx.blocks = g->blocksRaycasts;
            ctx.interactable = g->interactable;
        } else {
            // Under a parent group at 0.5, a group at 0.8 yields 0.4; with ignoreParentGroups it
            // would yield 0.8.
            ctx.alpha *= g->alpha;
            ctx.blocks = ctx.blocks && g->blocksRaycasts;
            ctx.interactable = ctx.interactable && g->interactable;
        }
    }
    if (rt) {
        bool haveCorners = false;
        Vec2 corners[4];
        Rect screenRect;
        for (const Ref<Graphic>& ref : parts.graphics) {
            Graphic* gr = ref.Get();
            if (!gr || !gr->isActiveAndEnabled()) continue;
            if (!haveCorners) {
                rt->GetWorldCorners(corners);
                screenRect = Bounds(corners);
                haveCorners = true;
            }
            DrawItem item;
            item.graphic = gr;
            std::copy(corners, corners + 4, item.corners);
            item.screenRect = screenRect;
            item.localSize = rt->rect().size();
            item.clip = ctx.clip;
            item.hasClip = ctx.hasClip;
            item.alpha = ctx.alpha;
            item.raycast = gr->raycastTarget && ctx.blocks && ctx.raycaster;
            item.interactable = ctx.interactable;
            item.canvasOrder = layers_[ctx.layer].order;
            layers_[ctx.layer].items.push_back(std::move(item));
        }
        // Applied after the node's own graphics are listed, so a mask clips its descendants but
        // not itself. Nested masks intersect, and disjoint ones leave a zero-size clip.
        if (RectMask2D* m = parts.mask.Get(); m && m->enabled()) {
            Rect r = rt->ScreenRect();
            ctx.clip = ctx.hasClip ? ctx.clip.Intersect(r) : r;
            ctx.hasClip = true;
        }
    }
    for (Transform* ch : t->children()) Visit(ch, ctx, false);
}

// Walks the list backwards to meet the topmost item first. The interactable flag is not consulted,
// so a non-interactable graphic still takes the hit and covers what lies below.
GameObject* UiSystem::Raycast(Vec2 p) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->raycast || !it->screenRect.Contains(p)) continue;
        if (it->hasClip && !it->clip.Contains(p)) continue;
        Graphic* g = it->graphic.Get();
        // Checked again because the graphic may have been disabled or destroyed since the list was
        // built.
        if (!g || !g->isActiveAndEnabled()) continue;
        return g->gameObject();
    }
    return nullptr;
}

}  // namespace engine::ui
