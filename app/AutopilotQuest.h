#pragma once
// The autopilot's quest driver: plays the quest chain the way a player reads it. It taps
// the quest panel's and the quest popup's buttons, drives to what the current quest points
// at (a building to buy, the market to sell at, the factory to upgrade in), presses the
// building screens' buttons by name, sells oil when the cargo is full. The revival screen is
// AutopilotRevival's. Kill and collect quests are left to the fighting autopilot.
#include "app/PointerPress.h"
#include "engine/scene/MathTypes.h"
#include "game/data/GameEnums.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}
namespace game {
class Stage;
struct QuestData;
}  // namespace game

namespace app {

class AutopilotQuest {
public:
    struct Claimed {
        int stage;
        int id;
        double seconds;  // simulated seconds since the autopilot started
    };

    // One frame: true while a screen is being handled (the tank then stands still).
    bool Step(game::Stage& stage, double seconds);
    // Where the current quest wants the tank, or none (fight and collect).
    std::optional<engine::Vec3> Goal(game::Stage& stage) const;
    const std::vector<Claimed>& claimed() const { return claimed_; }
    // The fighting side found nothing alive that the current kill quest counts in the open
    // areas: the next radar level opens more, once the oil for it is aboard.
    void SetStarved(bool starved) { starved_ = starved; }

    // What the radar plan asks of the tank this frame.
    enum class RadarStep {
        None,      // no radar level wanted, or none left to buy
        Farm,      // wanted, but the oil is not aboard yet: fight and keep the oil
        Cargo,     // wanted, but dearer than the cargo holds: a cargo level at the factory first
        Buy,       // the oil is aboard: to the radar
    };
    RadarStep Radar(game::Stage& stage) const;
    // Gold the quests leave over buys the fight's levels: the cheapest next level of damage,
    // fire speed or health that the gold pays for, if any.
    static std::optional<game::FactoryUpgradeType> SpareUpgrade();
    float spareTrips = 3.f;  // a drive to the factory for spare levels wants this many levels' gold

private:
    PointerPress press_;
    float cooldown_ = 0;     // seconds before the next tap, so screens can settle
    float poorTimer_ = 0;    // a building screen said "cannot afford": fight a while first
    bool seeded_ = false;
    bool starved_ = false;
    RadarStep radarStep_ = RadarStep::None;  // the plan as it stood when the screens were last looked at
    std::set<std::pair<int, int>> seen_;
    std::vector<Claimed> claimed_;

    bool Tap(engine::GameObject* root, const char* path);
    bool TapBuild(engine::GameObject* popup, game::BuildType type);
    bool HandleQuestScreens();
    bool HandleBuildingScreens(const game::QuestData* quest);
    // Notes the quests claimed since the last look; `record` false only marks them seen.
    void WatchClaims(double seconds, bool record);
    // Whether the gold aboard is worth a drive to the factory for spare levels.
    bool SpareTrip(const game::Stage& stage) const;
};

}  // namespace app
