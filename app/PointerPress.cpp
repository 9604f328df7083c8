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

bool PointerPress::Reachable(engine::GameObject* button) {
    auto centre = ScreenCentre(button);
    if (!centre) return false;
    engine::GameObject* hit = button->scene()->GetSystem<engine::EventSystem>().Raycast(*centre);
    for (engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == button) return true;
    return false;
}

bool PointerPress::Begin(engine::GameObject* button) {
    auto centre = ScreenCentre(button);
    if (!centre) return false;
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
