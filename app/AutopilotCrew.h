#pragma once
// The autopilot's crew driver: when the current quest asks for a soldier in the tank
// (Equip / Soldier, or the tutorial box's equip step) or a soldier's level (LevelUp /
// Soldier), it opens the tank screen from the play screen, picks a soldier, and presses
// the soldier page's equip or level-up button, all by pointer presses; then it closes the
// screens again. It also counts the crew for the summary.
#include "app/PointerPress.h"

namespace engine {
class GameObject;
}
namespace game {
class Stage;
}

namespace app {

class AutopilotCrew {
public:
    // One frame: true while a crew screen is up (the tank then stands still).
    bool Step(game::Stage& stage, float dt);

    // The crew as last seen (the save manager may be gone by the time the summary prints).
    int owned() const { return owned_; }
    int equipped() const { return equipped_; }
    static int SoldiersOwned();
    static int SoldiersEquipped();

private:
    enum class Want { None, Equip, LevelUp };
    Want Wanted(game::Stage& stage) const;
    bool Press(engine::GameObject* go);
    bool CloseScreens();

    PointerPress press_;
    float cooldown_ = 0;
    int owned_ = 0;
    int equipped_ = 0;
    float giveUp_ = 0;  // seconds with nothing the crew could do for the quest
    int lastQuest_ = -1;  // the quest (stage x 1000 + id) the crew last served
};

}  // namespace app
