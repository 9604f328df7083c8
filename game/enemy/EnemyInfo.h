#pragma once
// What a spawn point tells the enemy it builds: kind, level, stats and drops.
#include "engine/scene/Reflect.h"
#include "game/core/RecordFields.h"
#include "game/data/AbilityInfo.h"
#include "game/data/DropItemInfo.h"
#include "game/data/GameEnums.h"

#include <vector>

namespace game {

struct EnemyInfo {
    int id = 0;
    EnemyType enemyType = EnemyType::None;
    engine::TemplateRef enemy;
    int level = 0;
    AbilityInfo abilityInfo;
    std::vector<DropItemInfo> dropItemInfos;
    int dropItemHoldTime = 0;

    static void Reflect(engine::Fields<EnemyInfo>& f) {
        f("id", &EnemyInfo::id)("enemyType", &EnemyInfo::enemyType)("enemy", &EnemyInfo::enemy)("level", &EnemyInfo::level)(
            "abilityInfo", &EnemyInfo::abilityInfo)("dropItemInfos", &EnemyInfo::dropItemInfos)(
            "dropItemHoldTime", &EnemyInfo::dropItemHoldTime);
    }
};

}  // namespace game
