#pragma once
// The record a spawn point hands to its enemy: kind, level, fighting values and drops.
#include "engine/scene/Reflect.h"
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
};

}  // namespace game
