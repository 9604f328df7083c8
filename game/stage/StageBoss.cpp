#include "game/stage/StageBoss.h"

#include "engine/platform/WallClock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Template.h"
#include "game/enemy/EnemyBoss.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

#include <algorithm>

namespace game {

void StageBoss::Awake() {
    // The marker's mesh is an editing aid only.
    if (auto* mr = GetComponent<engine::MeshRenderer>()) mr->SetEnabled(false);
}

int64_t StageBoss::ClampReturn(int64_t saved, int id, float respawnTime) {
    if (saved == 0) return 0;
    const int64_t latest = engine::WallClock::AddSeconds(engine::WallClock::Now(), respawnTime);
    if (saved <= latest) return saved;
    // Only a clock set back since the kill puts the return further off than a whole
    // respawn time: the boss waits no longer than that.
    engine::Log::Info("StageBoss {} return moment lies {:.0f} s ahead, more than its respawn time {:.0f} s: waits {:.0f} s", id,
                      engine::WallClock::SecondsBetween(engine::WallClock::Now(), saved), respawnTime, respawnTime);
    return latest;
}

void StageBoss::Init() {
    UserDataManager* ud = UserDataManager::instance();
    bossData = ud->GetBossData(bossInfo.Id);
    int64_t spawnTime = bossData ? bossData->time : 0;
    const int64_t clamped = ClampReturn(spawnTime, bossInfo.Id, bossInfo.abilityInfo.respawnTime);
    if (clamped != spawnTime) {
        ud->AddBoss(bossInfo.Id, clamped);  // logged once: the record now holds the clamped moment
        spawnTime = clamped;
    }
    SpawnBoss(spawnTime);
    bossData = nullptr;  // the record may move as the save changes
}

void StageBoss::SpawnBoss(int64_t spawnTime) {
    if (bossInfo.boss.empty()) {
        engine::Log::Info("StageBoss boss null !!! : {}", gameObject()->name());
        return;
    }
    engine::InstantiateOptions o;
    o.parent = transform()->parent();
    o.position = transform()->position();
    o.rotation = transform()->rotation();
    engine::GameObject* go = engine::Instantiate(bossInfo.boss, o);
    if (!go) {
        engine::Log::Info("StageBoss boss template not found !!! : {} ({})", gameObject()->name(), bossInfo.boss.path);
        return;
    }
    EnemyBoss* boss = go->GetComponent<EnemyBoss>();
    if (!boss) {
        // A model without its EnemyBoss would stand in the stage as an unkillable prop.
        engine::Log::Info("StageBoss EnemyBoss null !!! : {} ({})", gameObject()->name(), bossInfo.boss.path);
        engine::Destroy(go);
        return;
    }
    boss->InitBoss(bossInfo, spawnTime);
    spawned.Reset(boss);
    if (Stage* stage = StageManager::instance()->CurrentStage()) {
        auto& list = stage->enemyBossList;
        if (std::none_of(list.begin(), list.end(), [&](const engine::Ref<EnemyBoss>& r) { return r.Get() == boss; }))
            list.emplace_back(boss);
    }
}

}  // namespace game
