#pragma once
// What a boss spawn point tells the boss it builds: kind, template, level, stats and drops.
// Bosses take their stats from here, never from the enemy table.
#include "engine/scene/Reflect.h"
#include "game/core/RecordFields.h"
#include "game/data/AbilityInfo.h"
#include "game/data/DropItemInfo.h"
#include "game/data/GameEnums.h"

#include <vector>

namespace game {

struct BossInfo {
    int Id = 0;  // key of the boss save records
    BossType bossType = BossType::None;
    engine::TemplateRef boss;
    int level = 0;
    AbilityInfo abilityInfo;
    std::vector<DropItemInfo> dropItemInfos;
    int dropItemHoldTime = 0;

    static void Reflect(engine::Fields<BossInfo>& f) {
        f("Id", &BossInfo::Id)("bossType", &BossInfo::bossType)("boss", &BossInfo::boss)("level", &BossInfo::level)(
            "abilityInfo", &BossInfo::abilityInfo)("dropItemInfos", &BossInfo::dropItemInfos)(
            "dropItemHoldTime", &BossInfo::dropItemHoldTime);
    }
};

}  // namespace game
