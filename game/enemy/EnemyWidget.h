#pragma once
// What enemies, trucks, prisons and bosses share about their info widget and their healing:
// the widget is built from the play screen's template and registered there, floats above
// its owner while the owner is on screen, and is taken down with its owner (it lives on the
// play screen, not in the stage); an owner left alone for 3 s heals a fixed amount every 1.5 s.
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"

namespace engine {
class Transform;
}

namespace game {

class TankHealth;
class UIEnemyInfo;

namespace EnemyWidget {

// A new widget on the play screen, listed there; null without a play screen or template.
UIEnemyInfo* Build();
// Takes the widget off the play screen and destroys it.
void Release(UIEnemyInfo* ui);
// The same, and forgets it.
void Release(engine::Ref<UIEnemyInfo>& ui);
// Whether a world point falls inside the main camera's view (in front of it).
bool OnScreen(const engine::Vec3& world);
// Puts the widget at the point's place on the UI canvas, raised by `offsetY` UI units.
void MoveAbove(UIEnemyInfo* ui, const engine::Vec3& world, float offsetY);
inline void Place(UIEnemyInfo& ui, const engine::Vec3& world, float offsetY) { MoveAbove(&ui, world, offsetY); }

}  // namespace EnemyWidget

// Healing while nobody fights the owner. `Peace` runs one physics step of it.
struct PeaceHealing {
    float* startTime;  // seconds of peace so far
    float* tickTime;   // seconds since the last heal
    void Fight() const { *startTime = 0; }
    void Peace(float step, TankHealth* health, float amount) const;
};

}  // namespace game
