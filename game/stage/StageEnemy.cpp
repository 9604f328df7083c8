/*
 * Turns a spawn marker into a live enemy. Init rejects markers that are switched off or name no
 * template, builds the enemy at the marker's place, fills in tank stats, hands the finished
 * enemyInfo to the Enemy component and lists the result in the current stage.
 */
#include "game/stage/StageEnemy.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/data/EnemyData.h"
#include "game/enemy/Enemy.h"
#include "game/stage/SpawnPointStats.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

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
    // The enemy becomes a sibling of the marker, not its child.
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
    // Stats go into enemyInfo, so this has to come before Enemy::Init receives it. Other enemy
    // types pass on the marker's values as they are.
    if (enemyInfo.enemyType == EnemyType::Tank) SetAbilityInfo();
    enemy->Init(enemyInfo);
    spawned.Reset(enemy);
    if (Stage* stage = StageManager::instance()->CurrentStage()) SpawnPointStats::AddOnce(stage->enemyList, enemy);
}

void StageEnemy::SetAbilityInfo() {
    int unusedBoxId = 0;  // tanks leave no drop box
    enemyData = SpawnPointStats::Fill(EnemyType::Tank, enemyInfo.level, enemyInfo.abilityInfo, enemyInfo.dropItemInfos, unusedBoxId);
    // With no table row for the level, the hold time already in enemyInfo stays.
    if (enemyData) enemyInfo.dropItemHoldTime = enemyData->DropItemHoldTime;
}

}  // namespace game
