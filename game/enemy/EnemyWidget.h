#pragma once
// The info widget every enemy, truck, prison and boss floats above itself: built once from
// the play screen's template and registered there, placed by its owner every step, and
// taken down with its owner (it lives on the play screen, not in the stage).
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"

namespace game {

class UIEnemyInfo;

class EnemyWidget {
public:
    // A new widget registered with the play screen; null without a play screen or template.
    static UIEnemyInfo* Build();
    // True when `worldPos` shows inside the main camera's screen (in front of it).
    static bool OnScreen(const engine::Vec3& worldPos);
    // Puts the widget at the canvas point of `worldPos`, raised by `offsetY` UI units.
    static void Place(UIEnemyInfo& ui, const engine::Vec3& worldPos, float offsetY);
    // Unregisters and destroys the widget, and forgets it.
    static void Release(engine::Ref<UIEnemyInfo>& ui);
};

}  // namespace game
