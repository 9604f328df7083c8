/*
 * Answers each lookup by walking one content list and copying out the first entry whose key
 * matches. The keyed getters all go through FirstOr, so an unknown key gives a default-built
 * record and, from it, an empty path or template. Tank models alone need two keys, level and
 * stage. Nothing is cached, so a change to a list shows in the next lookup.
 */
#include "game/core/ResourcesManager.h"

#include <algorithm>

namespace game {

// A new list has to be named here too, or the template's content cannot reach it.
void ResourcesManager::Reflect(engine::Fields<ResourcesManager>& f) {
    f("tankResList", &ResourcesManager::tankResList)("droneResList", &ResourcesManager::droneResList)(
        "itemDropResList", &ResourcesManager::itemDropResList)("rewardResList", &ResourcesManager::rewardResList)(
        "priceResList", &ResourcesManager::priceResList)("soldierTypeResList", &ResourcesManager::soldierTypeResList)(
        "soldierAbilityTypeResList", &ResourcesManager::soldierAbilityTypeResList)(
        "soldierGradeBgResList", &ResourcesManager::soldierGradeBgResList)("targeting", &ResourcesManager::targeting);
}

namespace {
// Returns by value, so callers may take a field straight from the temporary. A later entry with
// the same key is never reached.
template <class List, class Pred>
auto FirstOr(const List& list, Pred pred) -> typename List::value_type {
    auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? typename List::value_type{} : *it;
}
}  // namespace

// Without a provider the stage is 0, which matches only entries whose stage is 0. There is no
// fallback to another stage: for level 3 in stage 2, an entry for level 3 in stage 1 is passed
// over.
TankRes ResourcesManager::GetTankRes(int level) const { return GetTankRes(level, currentStageNo ? currentStageNo() : 0); }
TankRes ResourcesManager::GetTankRes(int level, int stage) const {
    return FirstOr(tankResList, [&](const TankRes& r) { return r.level == level && r.stage == stage; });
}
DroneRes ResourcesManager::GetDroneRes(int level) const {
    return FirstOr(droneResList, [&](const DroneRes& r) { return r.level == level; });
}
engine::TemplateRef ResourcesManager::GetItemDropObj(ItemType t) const {
    return FirstOr(itemDropResList, [&](const ItemDropRes& r) { return r.itemType == t; }).item;
}
SpritePath ResourcesManager::GetItemDropIcon(ItemType t) const {
    return FirstOr(itemDropResList, [&](const ItemDropRes& r) { return r.itemType == t; }).itemIcon;
}
SpritePath ResourcesManager::GetRewardIcon(RewardType t) const {
    return FirstOr(rewardResList, [&](const RewardRes& r) { return r.rewardType == t; }).rewardIcon;
}
SpritePath ResourcesManager::GetPriceTypeIcon(PriceType t) const {
    return FirstOr(priceResList, [&](const PriceTypeRes& r) { return r.priceType == t; }).priceIcon;
}
// This getter and the next two search the same list, so one entry per soldier type must carry all
// three paths; a path left blank comes back empty.
SpritePath ResourcesManager::GetSoldierTypeIcon(SoldierType t) const {
    return FirstOr(soldierTypeResList, [&](const SoldierTypeRes& r) { return r.soldierType == t; }).soldierTypeIcon;
}
SpritePath ResourcesManager::GetSoldierIcon(SoldierType t) const {
    return FirstOr(soldierTypeResList, [&](const SoldierTypeRes& r) { return r.soldierType == t; }).soldierIcon;
}
SpritePath ResourcesManager::GetSoldierIconSmall(SoldierType t) const {
    return FirstOr(soldierTypeResList, [&](const SoldierTypeRes& r) { return r.soldierType == t; }).soldierIcon_Small;
}
SpritePath ResourcesManager::GetSoldierAbilityTypeIcon(SoldierAbilityType t) const {
    return FirstOr(soldierAbilityTypeResList, [&](const SoldierAbilityTypeRes& r) { return r.soldierAbilityType == t; }).soldierAbilityIcon;
}
SpritePath ResourcesManager::GetSoldierGradeBgcon(SoldierGrade g) const {
    return FirstOr(soldierGradeBgResList, [&](const SoldierGradeBgRes& r) { return r.soldierGrade == g; }).gradeBgIcon;
}

}  // namespace game
