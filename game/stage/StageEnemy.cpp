#include "game/stage/StageEnemy.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/data/TableDataManager.h"
#include "game/enemy/Enemy.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

#include <algorithm>

namespace game {

void StageEnemy::Awake() {
    // The marker's mesh is an editing aid only.
    if (auto* mr = GetComponent<engine::MeshRenderer>()) mr->SetEnabled(false);
}

void StageEnemy::Init() {
    if (enemyInfo.level <= 0) return;  // a marker switched off by its level
    if (enemyInfo.enemy.empty()) {
        engine::Log::Info("StageEnemy enemy null !!! : {}", gameObject()->name());
        return;
    }
    engine::InstantiateOptions o;
    o.parent = transform()->parent();
    o.position = transform()->position();
    o.rotation = transform()->rotation();
    engine::GameObject* go = engine::Instantiate(enemyInfo.enemy, o);
    if (!go) {
        engine::Log::Info("StageEnemy enemy template not found !!! : {} ({})", gameObject()->name(), enemyInfo.enemy.path);
        return;
    }
    Enemy* enemy = go->GetComponent<Enemy>();
    if (!enemy) {
        // A model without its Enemy would stand in the stage as an unkillable prop.
        engine::Log::Info("StageEnemy Enemy null !!! : {} ({})", gameObject()->name(), enemyInfo.enemy.path);
        engine::Destroy(go);
        return;
    }
    if (enemyInfo.enemyType == EnemyType::Tank) SetAbilityInfo();
    enemy->Init(enemyInfo);
    spawned.Reset(enemy);
    if (Stage* stage = StageManager::instance()->CurrentStage()) {
        auto& list = stage->enemyList;
        if (std::none_of(list.begin(), list.end(), [&](const engine::Ref<Enemy>& r) { return r.Get() == enemy; }))
            list.emplace_back(enemy);
    }
}

void StageEnemy::SetAbilityInfo() {
    const EnemyData* row =
        TableDataManager::instance()->GetEnemyData(StageManager::instance()->currentStageNo, EnemyType::Tank, enemyInfo.level);
    enemyData = row;
    if (!row) return;  // the marker's values stay
    AbilityInfo a;
    a.maxHp = row->Hp;
    a.damage = row->Damage;
    a.speed = row->Speed;
    a.respawnTime = row->RespawnTime;
    a.fireSpeed = row->FireSpeed;
    a.hpRecovery = row->HpRecovery;
    enemyInfo.abilityInfo = a;
    enemyInfo.dropItemInfos.clear();
    if (row->DropItem_A != ItemType::None) enemyInfo.dropItemInfos.push_back({row->DropItem_A, row->DropAmount_A});
    if (row->DropItem_B != ItemType::None) enemyInfo.dropItemInfos.push_back({row->DropItem_B, row->DropAmount_B});
    enemyInfo.dropItemHoldTime = row->DropItemHoldTime;
}

}  // namespace game
