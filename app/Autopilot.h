#pragma once
// Drives the player's tank for tests and demonstrations. It pushes the same stick a player
// uses (the gamepad stick input that the on-screen joystick reads), heads for the nearest
// live enemy of an open area along the navigation mesh, holds position inside firing range
// and lets the turret do the rest; with no enemy in range it drives over the drops and boxes
// near it. At quit it prints one JSON line with what happened.
#include "app/AutopilotAds.h"
#include "app/AutopilotBoss.h"
#include "app/AutopilotCrew.h"
#include "app/AutopilotPickups.h"
#include "app/AutopilotRevival.h"
#include "app/AutopilotQuest.h"
#include "app/AutopilotShop.h"
#include "app/AutopilotStages.h"
#include "app/AutopilotTargets.h"
#include "app/PointerPress.h"
#include "engine/scene/Component.h"
#include "engine/scene/MathTypes.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {
class Enemy;
class Player;
class Stage;
}  // namespace game

namespace app {

class Autopilot : public engine::Component {
public:
    float engageDistance = 6.f;  // stop this close to the target: well inside the turret's reach
    float replanInterval = 0.5f;
    float replanDistance = 1.5f;     // a goal that moved this far is planned anew at once
    float truckHoldDistance = 3.5f;  // alongside a truck: closer would ram it
    float bossWaitDistance = 14.f;   // near a boss that has not risen yet
    float goalSnap = 6.f;            // how far off the mesh a goal may lie and still be met
    float holdNoShot = 3.f;          // seconds held in range without a shot before closing in
    float closeInTime = 1.5f;
    float zoneParked = 1.5f;         // this near a building's goal the tank is in its zone
    float parkedWait = 3.f;          // seconds in the zone with no screen before backing out
    float zoneExit = 7.f;            // where the back-out drives to: this far out on the way in
    float backOutTime = 2.f;

    void Update() override;
    void OnApplicationQuit() override;

    struct Summary {
        double seconds = 0;
        std::map<std::string, int> kills;
        int shots = 0;
        double damageDealt = 0;
        double damageTaken = 0;
        int deaths = 0;
        double fps = 0;
        uint64_t frames = 0;
        AutopilotPickups::Tally pickups;
        std::vector<AutopilotQuest::Claimed> quests;
        int soldiersOwned = 0;
        int soldiersEquipped = 0;
        std::map<std::string, int> bossKills;  // by boss kind
        int trucks = 0;                        // supply trucks destroyed
        int prisons = 0;                       // prisons broken open
        int bossRetreats = 0;                  // times it backed off a boss to heal
        std::vector<AutopilotStages::Clear> stageClears;
    };
    Summary summary() const;
    std::string SummaryJson() const;
    // Hash of the world state: positions, health, counts (the determinism check).
    uint64_t WorldHash() const;
    bool printed = false;

private:
    // While the lobby is up: holds its automatic start and taps its play button as soon as
    // a tap can reach it (again, should a tap not have started play).
    void PressPlay();
    void Observe();
    engine::Vec2 Steer(game::Player& player);
    // Where the fight wants the tank, and whether it is there (`hold`: stand and fire).
    std::optional<engine::Vec3> FightGoal(game::Player& player, bool& hold);
    game::Enemy* PickTarget(const engine::Vec3& from) const;

    game::Stage* LiveStage() const;

    // The stage last seen: at quit the managers let go of it before this prints.
    engine::Ref<game::Stage> stage_;
    std::vector<engine::Vec3> path_;
    float replanTimer_ = 0;
    engine::Ref<game::Enemy> target_;
    AutopilotPickups pickups_;
    std::optional<engine::Vec3> lastGoal_;  // the goal the path was planned to
    engine::Vec3 approachFrom_{0};           // where the tank was on its way to a building
    float parkedTimer_ = 0;
    float backOutTimer_ = 0;
    float heldTimer_ = 0;
    int heldShots_ = 0;
    float closeInTimer_ = 0;
    engine::Vec3 lastPos_{0};
    float stuckTimer_ = 0;
    float unstickTimer_ = 0;
    float unstickSign_ = 1;

    std::unordered_map<int, bool> enemyDead_;
    std::unordered_map<int, float> enemyHp_;
    bool wasFiring_ = false;
    float playerHp_ = -1;
    bool playerDead_ = false;
    Summary s_;
    double wallStart_ = -1;
    PointerPress playPress_;
    AutopilotRevival revival_;
    AutopilotAds ads_;
    AutopilotQuest quest_;
    AutopilotCrew crew_;
    AutopilotShop shop_;
    std::optional<engine::Vec3> questGoal_;
    AutopilotTargets targets_;
    std::optional<AutopilotTargets::Target> questTarget_;  // this frame's, from the kill quest
    AutopilotBoss boss_;
    AutopilotStages stages_;
};

}  // namespace app
