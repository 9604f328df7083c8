#pragma once
// Buying a building from its screen's build button: the price comes from the stage's build
// row and is paid in oil; the stage then re-reads its buildings and the construction runs.
#include "engine/scene/GameObject.h"
#include "game/data/GameEnums.h"

namespace game {

struct BuildData;

class BuildPurchase {
public:
    enum class Result { Bought, NotEnoughOil, NoBuildRow };

    // The build row of the current stage for `type`, or null (logged).
    static const BuildData* Row(BuildType type);
    // Pays and builds. `buildPage` (the screen's build button or page) hides on success.
    // Too little oil shows the oil notice; a stage without the row cannot be paid for and
    // leaves everything as it was.
    static Result Buy(BuildType type, engine::GameObject* buildPage);
};

}  // namespace game
