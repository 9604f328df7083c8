/*
 * Turns a UI object into a two-step pointer press at the centre of its screen rectangle. Begin
 * fixes the point and arms the state, then successive Step calls inject the down and the up event
 * there. Reachable and Shown work without that state, so a caller can find and test a target
 * first.
 */
#include "app/PointerPress.h"

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace app {

std::optional<engine::Vec2> PointerPress::ScreenCentre(const engine::GameObject* go) {
    if (!go || !go->activeInHierarchy()) return std::nullopt;
    auto* rt = go->GetComponent<engine::ui::RectTransform>();
    if (!rt) return std::nullopt;
    engine::ui::Rect r = rt->ScreenRect();
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    return r.center();
}

engine::GameObject* PointerPress::Shown(engine::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    engine::Transform* t = root->transform()->Find(path);
    if (!t) {
        const size_t slash = path.find('/');
        // If "Row/Buy" is not found directly, "Row" is searched for deeper and "Buy" is looked up
        // from it. Without a slash, substr(0, npos) is the whole path and the deep match is the
        // answer.
        engine::Transform* first = root->transform()->FindDeep(path.substr(0, slash));
        t = first && slash != std::string_view::npos ? first->Find(path.substr(slash + 1)) : first;
    }
    return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
}

bool PointerPress::Reachable(engine::GameObject* button) {
    auto centre = ScreenCentre(button);
    if (!centre) return false;
    engine::GameObject* hit = button->scene()->GetSystem<engine::EventSystem>().Raycast(*centre);
    // The ray may strike a label or icon inside the button, so a hit on a descendant counts too.
    for (engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == button) return true;
    return false;
}

bool PointerPress::Begin(engine::GameObject* button) {
    auto centre = ScreenCentre(button);
    if (!centre) return false;
    // The point is kept, so the up event lands where the down did even if the button moves in
    // between.
    at_ = *centre;
    phase_ = Phase::Down;
    return true;
}

bool PointerPress::Step() {
    switch (phase_) {
        case Phase::Idle: return true;
        case Phase::Down:
            engine::Input::InjectPointer(kPointerId, engine::PointerPhase::Down, at_);
            phase_ = Phase::Up;
            return false;
        case Phase::Up:
            engine::Input::InjectPointer(kPointerId, engine::PointerPhase::Up, at_);
            phase_ = Phase::Idle;
            return true;
    }
    return true;
}

}  // namespace app
