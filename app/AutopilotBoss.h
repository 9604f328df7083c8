#pragma once
// The autopilot's boss fight. A boss stands still and throws skill areas where the tank
// is, so the tank keeps circling it inside firing range (the area lands behind it), drives
// straight out of an area already marked on the ground, and backs off out of range to heal
// when its health runs low (the tank mends only with no target near), coming back once it
// is whole again.
#include "engine/scene/MathTypes.h"

#include <optional>
#include <vector>

namespace engine {
class Scene;
}
namespace game {
class Player;
}

namespace app {

class AutopilotBoss {
public:
    float lowHealth = 0.2f;     // share of health at which the tank backs off
    float healedHealth = 0.9f;   // and at which it comes back
    float engageHealth = 0.6f;   // a boss is not taken on below this share
    float finishHealth = 0.35f;  // a boss this far down is finished off rather than left to heal
    float lastStand = 0.08f;     // unless the tank is this near its end
    float orbitRadius = 8.5f;    // inside the turret's reach of a boss's body
    float orbitStep = 0.7f;      // radians ahead on the circle the tank steers for
    float orbitArc = 1.2f;       // radians either side of the way in that the circle sweeps
    float approachDistance = 45.f;  // the tank's health is weighed from here on: farther off, it drives on
    float retreatDistance = 26.f;  // out of the boss's reach: the way the tank came in from here
    float scanInterval = 0.2f;   // the scene is searched for skill areas this often
    float stuckCheck = 0.75f;    // seconds over which a circling tank must get somewhere
    float stuckMove = 1.f;       // or it turns round

    // Where to drive this frame against the boss standing at `boss` with `bossHealth` of its
    // health left; none: stand (backed off, healing).
    std::optional<engine::Vec3> Goal(engine::Scene& scene, game::Player& player, const engine::Vec3& boss, float bossHealth,
                                     float dt);
    bool retreating() const { return retreating_; }
    int retreats() const { return retreats_; }

    struct Area {
        engine::Vec3 at;
        float radius;
    };
    // The way out of the first area that `pos` stands in (or near), if any.
    static std::optional<engine::Vec3> Escape(const std::vector<Area>& areas, const engine::Vec3& pos, float margin);

private:
    std::vector<Area> areas_;
    float scanTimer_ = 0;
    bool retreating_ = false;
    int retreats_ = 0;
    float orbitSign_ = 1;
    float checkTimer_ = 0;
    engine::Vec3 checkPos_{0};
    // Where the tank last was on its way in, out of the boss's reach: a point it could drive
    // to, so backing off goes back along that way rather than into whatever lies behind.
    std::optional<engine::Vec3> safe_;
};

}  // namespace app
