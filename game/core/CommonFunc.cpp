/*
 * Parents UI objects under the UI root's layers, turns screen and world points into canvas
 * coordinates, and gives a widget its own sorting canvas or takes it away. The attach helpers
 * share one path: Layer picks the node and AttachUnder does the parenting, so a missing layer ends
 * in a log line. WorldToUISpace goes through the camera and then the canvas rectangle, while
 * WorldToUIWorldSpace stops at screen pixels. The only state kept here is the set of registered
 * nodes.
 */
#include "game/core/CommonFunc.h"

#include "engine/render/Camera.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopupManager.h"
#include "game/ui/UIPlay.h"

#include <cmath>

namespace game {
namespace {

// The registered node, else the one the UI root holds for that layer.
engine::Transform* Layer(const engine::Ref<engine::Transform>& registered, engine::Transform* (*fromRoot)(UIManager&)) {
    // The registered node is looked up again on each call, so once it gives null the search moves
    // on to the UI root.
    if (engine::Transform* t = registered.Get()) return t;
    if (!fromRoot) return nullptr;
    UIManager* root = UIManager::instance();
    return root ? fromRoot(*root) : nullptr;
}

void AttachUnder(engine::GameObject* e, engine::Transform* parent, const char* what) {
    if (!e) return;
    if (!parent) {
        engine::Log::Info("{} is Null !!!", what);
        return;
    }
    // Keep the template's local placement: the layer's rectangle is what it is laid out in.
    e->transform()->SetParent(parent, false);
    // An object without a RectTransform is only parented; its size is left alone.
    if (auto* rt = e->GetComponent<engine::ui::RectTransform>()) rt->SetSizeDelta({0, 0});
}

}  // namespace

CommonFunc::UiAttachNodes& CommonFunc::attachNodes() {
    // Built on the first call and shared from then on. Callers register a layer by assigning to a
    // field of the returned reference.
    static UiAttachNodes nodes;
    return nodes;
}

void CommonFunc::UIChildPopupAttach_Up(engine::GameObject* e) {
    AttachUnder(e, Layer(attachNodes().tr_Popup, [](UIManager& m) { return m.tr_Popup.Get(); }), "tr_Popup");
}
void CommonFunc::UIChildPopupAttach(engine::GameObject* e) {
    // The root holds the manager component rather than its transform, so the pointer is tested
    // before transform() is called on it. A null result travels on to AttachUnder, which logs it.
    AttachUnder(e, Layer(attachNodes().PopupManager, [](UIManager& m) {
                    UIPopupManager* pm = m.PopupManager.Get();
                    return pm ? pm->transform() : nullptr;
                }),
                "PopupManager");
}
void CommonFunc::UIChildPlayAttach(engine::GameObject* e) {
    AttachUnder(e, Layer(attachNodes().PlayUI, [](UIManager& m) {
                    UIPlay* play = m.PlayUI.Get();
                    return play ? play->transform() : nullptr;
                }),
                "PlayUI");
}
void CommonFunc::UIChildGlobalAttach(engine::GameObject* e) {
    AttachUnder(e, Layer(attachNodes().GlobalUI, [](UIManager& m) {
                    UIGlobal* bar = m.GlobalUI.Get();
                    return bar ? bar->transform() : nullptr;
                }),
                "GlobalUI");
}

engine::Vec2 CommonFunc::ScreenToUISpace(engine::ui::Canvas* canvas, const engine::Vec3& screenPos) {
    if (!canvas) return {0, 0};
    auto* rt = canvas->GetComponent<engine::ui::RectTransform>();
    engine::Vec2 local{0, 0};
    // A failed conversion gives the same {0, 0} as a point exactly on the rectangle's local
    // origin.
    if (!rt || !rt->ScreenPointToLocal({screenPos.x, screenPos.y}, local)) return {0, 0};
    return local;
}

// With the camera at the origin looking along (0, 0, 1), the point (2, 0, -4) has a forward part
// of -4. Taking away 1.01 times that part gives (2, 0, 0.04): the sideways offset is kept and the
// depth becomes slightly positive, so the projection stays on the correct side.
engine::Vec2 CommonFunc::WorldToUISpace(const engine::Camera* camera, engine::ui::Canvas* canvas, const engine::Vec3& worldPos) {
    if (!camera || !canvas) return {0, 0};
    engine::Vec3 f = camera->forward();
    engine::Vec3 c = camera->transform()->position();
    engine::Vec3 v = worldPos - c;
    engine::Vec3 p = worldPos;
    float len = glm::length(v);
    // Also keeps the division v / len below away from a zero length.
    if (len < 1e-6f) {
        p = c + f * 1e-3f;  // on the camera itself: straight ahead
    } else if (glm::dot(f, v / len) <= 0) {
        // Beside or behind: drop the forward part and push 1% of it to the front side.
        p = c + v - f * glm::dot(f, v) * 1.01f;
        // When the forward part is 0, the 1% push is 0 too and the point would stay level with the
        // camera.
        if (glm::dot(f, p - c) <= 0) p += f * 1e-3f;  // exactly beside: nudge forward
    }
    return ScreenToUISpace(canvas, camera->WorldToScreenPoint(p));
}

engine::Vec2 CommonFunc::WorldToUIWorldSpace(const engine::Camera* camera, engine::ui::Canvas* canvas, const engine::Vec3& worldPos,
                                             float offset) {
    // The canvas is only tested for null; its rectangle plays no part in the result. Points behind
    // the camera are not moved to the front here, unlike in WorldToUISpace.
    if (!camera || !canvas) return {0, 0};
    engine::Vec3 s = camera->WorldToScreenPoint(worldPos + engine::math::Up() * offset);
    // A screen-space canvas's world space is the screen in pixels.
    return {s.x, s.y};
}

engine::Vec2 CommonFunc::WorldToUIWorldSpace(engine::ui::Canvas* canvas, const engine::Vec3& worldPos, float offset) {
    return WorldToUIWorldSpace(engine::Camera::main(), canvas, worldPos, offset);
}

void CommonFunc::ActiveFocusUI(engine::GameObject* target, bool active) {
    if (!target) return;
    if (active) {
        // Existing components are reused, so switching the focus on twice adds nothing the second
        // time.
        auto* canvas = target->GetOrAddComponent<engine::ui::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = kFocusSortingOrder;
        target->GetOrAddComponent<engine::ui::GraphicRaycaster>();
        return;
    }
    engine::Scene* scene = target->scene();
    // Components go in the reverse of the order they were added. Whatever canvas the target has is
    // removed, including one it had before the focus was switched on.
    if (auto* r = target->GetComponent<engine::ui::GraphicRaycaster>()) scene->DestroyImmediate(r);
    if (auto* c = target->GetComponent<engine::ui::Canvas>()) scene->DestroyImmediate(c);
}

std::string CommonFunc::SecondsText(float seconds) {
    if (seconds <= 0) return "0 sec";
    const std::string digits = std::to_string(std::llround(static_cast<double>(seconds)));
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the number of digits left is a multiple of three. The i > 0
        // test stops "123456" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return grouped + " sec";
}

}  // namespace game
