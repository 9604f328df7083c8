#pragma once
// Builder of a curved shot: bends its waypoints toward the target, lays a Bezier path through
// them and sends a bullet along it.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/play/DamageInfo.h"

#include <memory>
#include <vector>

namespace game {

class FirePath : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> waypoints;  // the first is the start
    static void Reflect(engine::Fields<FirePath>& f) { f("waypoints", &FirePath::waypoints); }

    // Returns the bullet made (null without waypoints or bullet template).
    engine::GameObject* SetPath(const engine::Vec3& targetPos, const engine::TemplateRef& bullet,
                                std::shared_ptr<DamageInfo> info);
};

}  // namespace game
