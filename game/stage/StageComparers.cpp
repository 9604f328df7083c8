// Nearest-first ordering of the stage's registries, measured from the player's tank.
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyPrison.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/play/Player.h"
#include "game/stage/Stage.h"
#include "game/stage/StageBuild.h"

namespace game {

namespace {
// Going through raw pointers lets an emptied reference reach ComparerDistance as a null transform
// rather than be dereferenced here. The test is strictly below zero, so two entries at equal
// distance give false both ways, as a sort's ordering requires.
template <class C>
bool Nearer(const engine::Ref<C>& l, const engine::Ref<C>& r, const engine::Vec3& target) {
    const C* a = l.Get();
    const C* b = r.Get();
    return Stage::ComparerDistance(a ? a->transform() : nullptr, b ? b->transform() : nullptr, target) < 0;
}
}  // namespace

// Without a player the distances are measured from the world origin, so callers get a usable point
// either way.
engine::Vec3 Stage::PlayerPosition() const {
    const Player* p = player.Get();
    return p ? p->transform()->position() : engine::Vec3(0);
}

bool Stage::StageRepairComparer::operator()(const engine::Ref<StageBuild>& l, const engine::Ref<StageBuild>& r) const {
    // The target held by the comparer is used, not the player's live position.
    return Nearer(l, r, target);
}
bool Stage::BossComparer::operator()(const engine::Ref<EnemyBoss>& l, const engine::Ref<EnemyBoss>& r) const {
    return Nearer(l, r, target);
}
bool Stage::VehicleComparer::operator()(const engine::Ref<EnemyVehicle>& l, const engine::Ref<EnemyVehicle>& r) const {
    return Nearer(l, r, target);
}
bool Stage::PrisonComparer::operator()(const engine::Ref<EnemyPrison>& l, const engine::Ref<EnemyPrison>& r) const {
    return Nearer(l, r, target);
}

}  // namespace game
