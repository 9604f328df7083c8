#pragma once
// What the vehicle and prison spawn points tell the objects they build. Stats and the drop
// box are filled from the enemy table at spawn; neither kind scatters a drop list.
#include "engine/scene/Reflect.h"
#include "game/core/RecordFields.h"
#include "game/data/AbilityInfo.h"
#include "game/data/DropItemInfo.h"

#include <vector>

namespace game {

struct VehicleInfo {
    engine::TemplateRef vehicle;
    int level = 0;
    AbilityInfo abilityInfo;
    std::vector<DropItemInfo> dropItemInfos;
    int dropItemBoxId = 0;  // BoxId of the drop box left behind

    static void Reflect(engine::Fields<VehicleInfo>& f) {
        f("vehicle", &VehicleInfo::vehicle)("level", &VehicleInfo::level)("abilityInfo", &VehicleInfo::abilityInfo)(
            "dropItemInfos", &VehicleInfo::dropItemInfos)("dropItemBoxId", &VehicleInfo::dropItemBoxId);
    }
};

struct PrisonInfo {
    int Id = 0;  // key of the prison save record
    engine::TemplateRef prison;
    int level = 0;
    AbilityInfo abilityInfo;
    std::vector<DropItemInfo> dropItemInfos;
    int dropItemBoxId = 0;

    static void Reflect(engine::Fields<PrisonInfo>& f) {
        f("Id", &PrisonInfo::Id)("prison", &PrisonInfo::prison)("level", &PrisonInfo::level)(
            "abilityInfo", &PrisonInfo::abilityInfo)("dropItemInfos", &PrisonInfo::dropItemInfos)(
            "dropItemBoxId", &PrisonInfo::dropItemBoxId);
    }
};

}  // namespace game
