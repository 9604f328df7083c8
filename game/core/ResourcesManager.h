/*
 * Defines small records that pair a key with a model or icon, and the singleton that holds a list
 * of each kind. The Reflect functions expose the fields to the template's content. Getters hand
 * out copies, so changing a result leaves the registry as it was.
 */
#pragma once
// Hands out models, icons and markers by key. Every entry is content set on the
// registry's object in its template; lookups scan from the start and return the first
// match, or an empty value.
#include "engine/scene/Reflect.h"
#include "game/core/SceneSingleton.h"
#include "game/data/GameEnums.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// Sprites are named by resource path (for example "Sprites/Icon_Gold").
using SpritePath = std::string;

// Stage and level form the key together, so the same level can have a different model in each
// stage. When nothing matches, the returned record has stage 0 and level 0 and an empty image
// path.
struct TankRes {
    int stage = 0;
    int level = 0;
    engine::TemplateRef tank;
    float uiYpos = 0;
    SpritePath imageTank;
    static void Reflect(engine::Fields<TankRes>& f) {
        f("stage", &TankRes::stage)("level", &TankRes::level)("tank", &TankRes::tank)("uiYpos", &TankRes::uiYpos)(
            "imageTank", &TankRes::imageTank);
    }
};
// Keyed by level alone, so a drone looks the same in every stage.
struct DroneRes {
    int level = 0;
    engine::TemplateRef drone;
    static void Reflect(engine::Fields<DroneRes>& f) { f("level", &DroneRes::level)("drone", &DroneRes::drone); }
};
// Holds both the template and the icon of a drop. GetItemDropObj and GetItemDropIcon each search
// for the entry and take one of them, so either may be empty while the other is set.
struct ItemDropRes {
    ItemType itemType = ItemType::None;
    engine::TemplateRef item;
    SpritePath itemIcon;
    static void Reflect(engine::Fields<ItemDropRes>& f) {
        f("itemType", &ItemDropRes::itemType)("item", &ItemDropRes::item)("itemIcon", &ItemDropRes::itemIcon);
    }
};
// None marks an entry whose key was not filled in; a lookup for None would return the first such
// entry.
struct RewardRes {
    RewardType rewardType = RewardType::None;
    SpritePath rewardIcon;
    static void Reflect(engine::Fields<RewardRes>& f) { f("rewardType", &RewardRes::rewardType)("rewardIcon", &RewardRes::rewardIcon); }
};
struct PriceTypeRes {
    PriceType priceType = PriceType::None;
    SpritePath priceIcon;
    static void Reflect(engine::Fields<PriceTypeRes>& f) { f("priceType", &PriceTypeRes::priceType)("priceIcon", &PriceTypeRes::priceIcon); }
};
// One key serves three separate pictures, and each has its own getter.
struct SoldierTypeRes {
    SoldierType soldierType = SoldierType::None;
    SpritePath soldierTypeIcon, soldierIcon, soldierIcon_Small;
    static void Reflect(engine::Fields<SoldierTypeRes>& f) {
        f("soldierType", &SoldierTypeRes::soldierType)("soldierTypeIcon", &SoldierTypeRes::soldierTypeIcon)(
            "soldierIcon", &SoldierTypeRes::soldierIcon)("soldierIcon_Small", &SoldierTypeRes::soldierIcon_Small);
    }
};
struct SoldierAbilityTypeRes {
    SoldierAbilityType soldierAbilityType = SoldierAbilityType::None;
    SpritePath soldierAbilityIcon;
    static void Reflect(engine::Fields<SoldierAbilityTypeRes>& f) {
        f("soldierAbilityType", &SoldierAbilityTypeRes::soldierAbilityType)("soldierAbilityIcon", &SoldierAbilityTypeRes::soldierAbilityIcon);
    }
};
struct SoldierGradeBgRes {
    SoldierGrade soldierGrade = SoldierGrade::None;
    SpritePath gradeBgIcon;
    static void Reflect(engine::Fields<SoldierGradeBgRes>& f) {
        f("soldierGrade", &SoldierGradeBgRes::soldierGrade)("gradeBgIcon", &SoldierGradeBgRes::gradeBgIcon);
    }
};

// The lists are public and have no index beside them, so they can be edited freely, but each
// lookup costs a scan of its list.
class ResourcesManager : public SceneSingleton<ResourcesManager> {
public:
    // Order matters only when keys repeat: of two entries for stage 1, level 2, the earlier one is
    // used.
    std::vector<TankRes> tankResList;
    std::vector<DroneRes> droneResList;
    std::vector<ItemDropRes> itemDropResList;
    std::vector<RewardRes> rewardResList;
    std::vector<PriceTypeRes> priceResList;
    std::vector<SoldierTypeRes> soldierTypeResList;
    std::vector<SoldierAbilityTypeRes> soldierAbilityTypeResList;
    std::vector<SoldierGradeBgRes> soldierGradeBgResList;
    // A single template without a key, returned as it is even when unset.
    engine::TemplateRef targeting;

    static void Reflect(engine::Fields<ResourcesManager>& f);

    // The stage whose tank models GetTankRes returns; the stage manager provides it.
    static inline std::function<int()> currentStageNo;

    // Levels are matched exactly, with no step down to the nearest one: if a stage lists levels 1
    // to 3, asking for 4 gives an empty record.
    TankRes GetTankRes(int level) const;
    TankRes GetTankRes(int level, int stage) const;
    // Follows the current stage. For the model of another stage, call GetTankRes with both level
    // and stage and take its tank.
    engine::TemplateRef GetTank(int level) const { return GetTankRes(level).tank; }
    DroneRes GetDroneRes(int level) const;
    engine::TemplateRef GetItemDropObj(ItemType t) const;
    SpritePath GetItemDropIcon(ItemType t) const;
    SpritePath GetRewardIcon(RewardType t) const;
    SpritePath GetPriceTypeIcon(PriceType t) const;
    SpritePath GetSoldierTypeIcon(SoldierType t) const;
    SpritePath GetSoldierIcon(SoldierType t) const;
    SpritePath GetSoldierIconSmall(SoldierType t) const;
    SpritePath GetSoldierAbilityTypeIcon(SoldierAbilityType t) const;
    SpritePath GetSoldierGradeBgcon(SoldierGrade g) const;
    engine::TemplateRef GetTargeting() const { return targeting; }
};

}  // namespace game
