#pragma once
// Finding what a quest points at on the stage: its building, the nearest enemies of its
// kill goal, the nearest supply boxes. Shared by the indicators and the camera flight.
#include "engine/scene/MathTypes.h"
#include "engine/scene/Transform.h"
#include "game/data/GameEnums.h"
#include "game/data/QuestData.h"

#include <vector>

namespace game {

class Enemy;
class EnemyBoss;
class Stage;

namespace QuestTargets {

// The building of that kind (the repair station nearest to `from`), or null.
engine::Transform* Building(Stage& stage, BuildType type, const engine::Vec3& from);

// The boss a boss kill quest points at: nearest first, alive, level at least the goal's, of
// the kind the goal names, and shown already when `mustHaveAppeared`; or null.
EnemyBoss* Boss(Stage& stage, const QuestData& quest, const engine::Vec3& from, bool mustHaveAppeared);

// The target of a boss, prison or vehicle kill quest (nearest first), or null. Bosses must
// have appeared when `mustHaveAppeared`.
engine::Transform* KillTarget(Stage& stage, const QuestData& quest, const engine::Vec3& from, bool mustHaveAppeared);

// The enemies a Tank / FacilityTurret / Robot kill quest marks: nearest first, equal
// distances by ascending level, at most `limit`. Tanks must be alive; towers and robots
// count alive or dead.
std::vector<Enemy*> Enemies(Stage& stage, const QuestData& quest, const engine::Vec3& from, size_t limit);

// The stage's supply boxes, nearest first, at most `limit`.
std::vector<engine::Transform*> SupplyBoxes(Stage& stage, const engine::Vec3& from, size_t limit);

}  // namespace QuestTargets
}  // namespace game
