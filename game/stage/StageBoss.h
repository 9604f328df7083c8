#pragma once
// Spawn point of a boss. When its group opens it builds the boss at its place and hands over
// the saved return moment, so a boss killed before the game was closed is still down.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/enemy/BossInfo.h"

#include <cstdint>

namespace game {

struct BossData;
class EnemyBoss;

class StageBoss : public engine::Component {
public:
    BossInfo bossInfo;
    const BossData* bossData = nullptr;  // the save record found at Init (valid during Init only)
    engine::Ref<EnemyBoss> spawned;

    static void Reflect(engine::Fields<StageBoss>& f) { f("bossInfo", &StageBoss::bossInfo); }

    void Awake() override;
    void Init();
    void SpawnBoss(int64_t spawnTime);

    // A saved return moment never lies more than a respawn time ahead (a clock set back
    // since the kill): the later ones come back as now + respawnTime, logged. 0 stays 0.
    static int64_t ClampReturn(int64_t saved, int id, float respawnTime);
};

}  // namespace game
