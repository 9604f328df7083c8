/*
 * Reads one enemy-table row into the stats and drops of a spawn point, and builds a template where
 * its marker stands. The two jobs are independent, and either one signals failure by returning
 * null.
 */
#include "game/stage/SpawnPointStats.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/data/EnemyData.h"
#include "game/data/TableDataManager.h"
#include "game/stage/StageManager.h"

namespace game {

const EnemyData* SpawnPointStats::Fill(EnemyType type, int level, AbilityInfo& ability, std::vector<DropItemInfo>& drops,
                                       int& dropItemBoxId) {
    const EnemyData* row = TableDataManager::instance()->GetEnemyData(StageManager::instance()->currentStageNo, type, level);
    if (!row) return nullptr;
    // Filled from a default record, so a field the row does not supply falls back to its default
    // and not to the marker's value.
    AbilityInfo a;
    a.maxHp = row->Hp;
    a.damage = row->Damage;
    a.speed = row->Speed;
    a.respawnTime = row->RespawnTime;
    a.fireSpeed = row->FireSpeed;
    a.hpRecovery = row->HpRecovery;
    ability = a;
    drops.clear();
    if (row->DropItem_A != ItemType::None) drops.push_back({row->DropItem_A, row->DropAmount_A});
    if (row->DropItem_B != ItemType::None) drops.push_back({row->DropItem_B, row->DropAmount_B});
    // The drop list is always replaced, but a marker's box survives: marker 7 with row 0 stays 7,
    // with row 4 it becomes 4.
    if (row->DropItemBoxId != 0) dropItemBoxId = row->DropItemBoxId;
    return row;
}

engine::GameObject* SpawnPointStats::BuildAt(const engine::Component& marker, const engine::TemplateRef& tpl, const char* kind) {
    const std::string& name = marker.gameObject()->name();
    if (tpl.empty()) {
        engine::Log::Info("{} template null !!! : {}", kind, name);
        return nullptr;
    }
    engine::InstantiateOptions o;
    o.parent = marker.transform()->parent();
    o.position = marker.transform()->position();
    engine::GameObject* go = engine::Instantiate(tpl, o);
    if (!go) engine::Log::Info("{} template not found !!! : {} ({})", kind, name, tpl.path);
    return go;
}

}  // namespace game
