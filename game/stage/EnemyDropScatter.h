#pragma once
// The drops of a destroyed enemy: gold and oil scattered around it one after another as
// pickups that expire on the play clock and are saved for the stage; gems, badges and
// keys credited at once.
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "game/data/DropItemInfo.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class Item_Drop;

class EnemyDropScatter {
public:
    static constexpr float kSpread = 0.5f;    // drops land up to this far from the enemy on each axis
    static constexpr float kLift = 0.5f;      // above the enemy's feet
    static constexpr float kInterval = 0.05f; // between two scattered drops

    // Walks `drops` in order; `owner` names the enemy in log lines.
    static engine::Routine Scatter(engine::Ref<engine::Transform> enemyTr, std::vector<DropItemInfo> drops, int holdTime,
                                   std::string owner);

    // One gold or oil drop at `pos` under `parent`, saved with the next free id and an
    // expiry of the play clock's whole seconds + `holdTime`. Null without a model.
    static Item_Drop* SpawnDrop(engine::Transform* parent, const engine::Vec3& pos, const DropItemInfo& info, int holdTime);
};

}  // namespace game
