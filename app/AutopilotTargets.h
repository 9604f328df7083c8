#pragma once
// The autopilot's reading of a kill quest: which enemy, truck, prison or boss the quest
// asks for (of its kind and at least its level, nearest first), and where to drive to meet
// it; likewise the supply box a quest to collect one asks for. A truck keeps driving, so it is met where it will be by the time the tank gets there.
#include "engine/scene/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <optional>

namespace engine {
class Transform;
}
namespace game {
class Stage;
struct QuestData;
}  // namespace game

namespace app {

class AutopilotTargets {
public:
    float tankSpeed = 6.f;  // about the tank's pace, for meeting a truck ahead of it
    float maxLead = 4.f;    // seconds a truck is led at most: its route bends

    enum class Kind { None, Enemy, Vehicle, Prison, Boss, SupplyBox };
    struct Target {
        Kind kind = Kind::None;
        engine::Transform* transform = nullptr;  // valid for the frame it was picked in
        engine::Vec3 position{0};                // where it stands now
        engine::Vec3 meet{0};                    // where to drive
        bool appeared = true;                    // false for a boss the camera has not shown yet
        bool inRange = false;                    // the tank's range has it (it fights back)
        float health = 1;                        // share of its health left
    };

    // The kind of target a quest's goal names; None for quests that name no object to reach.
    static Kind KindOf(const game::QuestData* quest);
    // The live target the quest asks for nearest to `from`, if one stands in the open areas.
    // A boss that has not appeared yet is returned too (the quest's start shows it).
    std::optional<Target> Pick(game::Stage& stage, const game::QuestData* quest, const engine::Vec3& from, float dt);

private:
    // The truck followed last and where it stood a frame ago: its speed for the lead.
    engine::Ref<engine::Component> followed_;
    engine::Vec3 lastPos_{0};
    engine::Vec3 velocity_{0};
};

}  // namespace app
