#pragma once
// The autopilot's pickup side: which drop or box to drive over while no enemy is in range
// (oil only while the cargo has room), and the tallies of what was collected for the
// summary line.
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"

#include <optional>
#include <vector>

namespace engine {
class Scene;
}
namespace game {
class Stage;
class Item_DropBox;
class Item_SupplyBox;
}  // namespace game

namespace app {

class AutopilotPickups {
public:
    float seekRadius = 30.f;    // pickups farther than this are left for later
    float scanInterval = 0.25f;  // the scene is searched this often, not every frame

    struct Tally {
        int gold = 0, oil = 0, gems = 0;
        int boxesOpened = 0;
        int cargoFull = 0;  // times the cargo became full
    };

    // Once a frame: counts what changed since the last frame.
    void Observe(engine::Scene& scene, game::Stage& stage, float dt);
    // The nearest pickup worth driving to from `from`, if any.
    std::optional<engine::Vec3> Goal(const engine::Vec3& from) const { return Nearest(from); }

    const Tally& tally() const { return tally_; }

private:
    std::optional<engine::Vec3> Nearest(const engine::Vec3& from) const;

    Tally tally_;
    std::vector<engine::Vec3> spots_;  // pickups worth a visit, from the last scan
    // Boxes seen so far and whether each was still closed: a closed box that vanishes
    // before its time ran out, or a supply box that turns taken, was opened.
    struct Seen {
        engine::Ref<game::Item_DropBox> drop;
        engine::Ref<game::Item_SupplyBox> supply;
        bool isDrop = false;
        bool closed = true;
        float remain = 0;
    };
    std::vector<Seen> boxes_;
    void Track(game::Item_DropBox* drop, game::Item_SupplyBox* supply);
    float scanTimer_ = 0;
    int lastGold_ = -1, lastOil_ = -1, lastGem_ = -1;
    bool wasFull_ = false;
};

}  // namespace app
