/*
 * Declares the int-backed enumerations that the table records use for their typed columns, then
 * gives each one a list of name and number pairs through TANK_ENUM_NAMES. The two halves are kept
 * in step by hand: a new member needs its pair in the lists below, with the same number. The lists
 * stand after the namespace closes, so they spell each type with its game:: prefix. Several
 * enumerations share words but not numbers, so convert between them member by member, never by
 * casting the integer.
 */
#pragma once
// The game's enumerations. Values are fixed: save records hold them as integers and table
// cells give them by member name or by number, so never renumber a member.
#include "engine/scene/EnumNames.h"

namespace game {

// Gold is 1 here and in PriceType and RewardType, but the numbers part after that: Key is 8 as an
// item, 5 as a price and 5 as a reward.
enum class ItemType : int { None = 0, Gold = 1, Oil = 2, Gem = 3, Badge = 4, Soldier = 5, SupplyBox = 6, DropItemBox = 7, Key = 8 };
// Ads takes number 2, which shifts the currencies behind it. Casting ItemType::Oil (2) to a
// PriceType would give Ads, and ItemType::Gem (3) would give Oil.
enum class PriceType : int { None = 0, Gold = 1, Ads = 2, Oil = 3, Gem = 4, Key = 5, Badge = 6 };
// Matches ItemType from None to Badge (0 to 4) and then breaks away: 5 is Key here but Soldier
// there.
enum class RewardType : int { None = 0, Gold = 1, Oil = 2, Gem = 3, Badge = 4, Key = 5 };
enum class FactoryUpgradeType : int { None = 0, Hp = 1, Damage = 2, FireSpeed = 3, Cargo = 4, Speed = 5 };
enum class BuildType : int { None = 0, Market = 1, Factory = 2, Radar = 3, Repair = 4 };
enum class QuestType : int { None = 0, Upgrade = 1, Kill = 2, GetItem = 3, SellItem = 4, Build = 5, LevelUp = 6, Equip = 7 };
// There is no None: zero is Hp, which is also what QuestData starts with, so a goal of Hp does not
// by itself show that a goal was set. Members that echo other enumerations have numbers of their
// own; Vehicle is 13 here and 2 in EnemyType, BossShark is 18 and BossType::Shark is 1.
enum class QuestGoalType : int {
    Hp = 0, Damage = 1, Speed = 2, Cargo = 3, Radar = 4, Tank = 5, Gold = 6, Oil = 7, Market = 8, Factory = 9,
    Soldier = 10, SupplyBox = 11, SoldierBox = 12, Vehicle = 13, FacilityTurret = 14, Robot = 15, Prison = 16,
    Repair = 17, BossShark = 18, BossBear = 19, BossTrex = 20, TutoSoldierBox = 21
};
enum class EnemyType : int { None = 0, Tank = 1, Vehicle = 2, FacilityTurret = 3, Robot = 4, Prison = 5 };
enum class BossType : int { None = 0, Shark = 1, Bear = 2, Trex = 3 };
// Max is one past the last real type, so a loop over the types runs from 1 while below Max. A type
// added after SubSoldier has to move Max up with it.
enum class SoldierType : int { None = 0, Driver = 1, Gunner = 2, Engineer = 3, Medic = 4, Mechanic = 5, SubSoldier = 6, Max = 7 };
// The numbers are not consecutive: after Slot_2 comes 101. Counting from None to Max would pass
// through many values that name no slot, and the number does not serve as a compact array index.
enum class SoldierSlotType : int { None = 0, Slot_1 = 1, Slot_2 = 2, Slot_Drone_1 = 101, Max = 200 };
enum class SoldierGrade : int { None = 0, Normal = 1, Elite = 2, Rare = 3, Legend = 4 };
// Not interchangeable with TankAbilityType, though both run from 1 to 6 and end in Max = 7. Speed,
// Hp, Attack are 1, 2, 3 here, while Damage, Speed, Hp are 1, 2, 3 there; only 4 to 6 agree.
enum class SoldierAbilityType : int { None = 0, Speed = 1, Hp = 2, Attack = 3, AttackSpeed = 4, Recovery = 5, Cargo = 6, Max = 7 };
// The order also differs from FactoryUpgradeType, where Hp is 1 and Damage is 2, so a factory
// upgrade needs an explicit mapping to a tank ability.
enum class TankAbilityType : int { None = 0, Damage = 1, Speed = 2, Hp = 3, AttackSpeed = 4, Recovery = 5, Cargo = 6, Max = 7 };
// Notices; the gaps in the numbering are notices the game no longer shows.
enum class NotiType : int { None = 0, AdsFail = 1, ConnectFail = 2, NotEnoughGold = 7, CargoFull = 8, UpgradeRadar = 9 };
enum class CameraType : int { None = 0, Stop = 1, Move = 2, PlayerDie = 3, UpgradeRadar = 4, Quest = 5, EnterRadar = 6 };
// The shop block (5 to 8) and the in-play block (9 to 12) list Gold, Gem, Key, Badge in the same
// order, four apart. That order is not the one of RewardType, where 2 is Oil and Badge comes
// before Key.
enum class AdsType : int {
    None = 0, Inter = 1, RV_DropBox = 2, RV_Revival = 3, RV_Slot_2_Open = 4, RV_Shop_Gold = 5, RV_Shop_Gem = 6,
    RV_Shop_Key = 7, RV_Shop_Badge = 8, RV_InPlay_Gold = 9, RV_InPlay_Gem = 10, RV_InPlay_Key = 11,
    RV_InPlay_Badge = 12, RV_Soldier_Badge = 13
};
enum class AdsRewardType : int { None = 0, Shop = 1, Inplay = 2, Soldier = 3 };
enum class TutorialType : int { None = 0, ShopBoxOpen = 1, SoldierEquip = 2 };
enum class BottomMenuType : int { None = 0, Shop = 1, Tank = 2, Map = 3, Option = 4 };
// TableDataManager::IsAdsBox looks for Ads among the rows of a drop box.
enum class BoxType : int { None = 0, Shop = 1, Reward = 2, Drop = 3, Ads = 4 };
enum class BoxGradeType : int { None = 0, Normal = 1, Rare = 2 };
enum class ShopBoxType : int { None = 0, Normal = 1, Special = 2 };
enum class SupplyBoxType : int { None = 0, Respawn = 1 };
enum class FacilityType : int { None = 0, Turret = 1 };
enum class FaceType : int { None = 0, Idle = 1, Dead = 2, Attack = 3, LookTarget = 4, Damage = 5 };
enum class TankAniType : int { None = 0, Move = 1, Fire = 2, Skill = 3 };
enum class BossAniType : int { None = 0, Idle = 1, Appear = 2, Death = 3, CameraShake = 4 };
enum class BtnAniType : int { None = 0, InplayIntro = 1 };
// None is -1 because 0 is a real effect, TankDestroy. A zero-initialised value therefore means
// TankDestroy, and a test against zero does not detect "no effect".
enum class EffectType : int { None = -1, TankDestroy = 0, TankBuff = 1, BuildDust = 2, LevelUp = 3, Hit = 4 };
// Zero is a real message here too, and there is no member for "no message".
enum class UIMessageDefine : int { SelectCharacter = 0, SelectStuff = 1, EnableDebugUI = 2, DisableDebugUI = 3 };

}  // namespace game

// Each pair repeats a member's spelling and number from the enum above. Renaming a member here
// also changes the word that a table cell must use for it.
TANK_ENUM_NAMES(game::ItemType, {"None", 0}, {"Gold", 1}, {"Oil", 2}, {"Gem", 3}, {"Badge", 4}, {"Soldier", 5},
                {"SupplyBox", 6}, {"DropItemBox", 7}, {"Key", 8});
TANK_ENUM_NAMES(game::PriceType, {"None", 0}, {"Gold", 1}, {"Ads", 2}, {"Oil", 3}, {"Gem", 4}, {"Key", 5}, {"Badge", 6});
TANK_ENUM_NAMES(game::RewardType, {"None", 0}, {"Gold", 1}, {"Oil", 2}, {"Gem", 3}, {"Badge", 4}, {"Key", 5});
TANK_ENUM_NAMES(game::FactoryUpgradeType, {"None", 0}, {"Hp", 1}, {"Damage", 2}, {"FireSpeed", 3}, {"Cargo", 4},
                {"Speed", 5});
TANK_ENUM_NAMES(game::BuildType, {"None", 0}, {"Market", 1}, {"Factory", 2}, {"Radar", 3}, {"Repair", 4});
TANK_ENUM_NAMES(game::QuestType, {"None", 0}, {"Upgrade", 1}, {"Kill", 2}, {"GetItem", 3}, {"SellItem", 4},
                {"Build", 5}, {"LevelUp", 6}, {"Equip", 7});
// The pairs start with Hp at 0, as the enum has no None.
TANK_ENUM_NAMES(game::QuestGoalType, {"Hp", 0}, {"Damage", 1}, {"Speed", 2}, {"Cargo", 3}, {"Radar", 4}, {"Tank", 5},
                {"Gold", 6}, {"Oil", 7}, {"Market", 8}, {"Factory", 9}, {"Soldier", 10}, {"SupplyBox", 11},
                {"SoldierBox", 12}, {"Vehicle", 13}, {"FacilityTurret", 14}, {"Robot", 15}, {"Prison", 16},
                {"Repair", 17}, {"BossShark", 18}, {"BossBear", 19}, {"BossTrex", 20}, {"TutoSoldierBox", 21});
TANK_ENUM_NAMES(game::EnemyType, {"None", 0}, {"Tank", 1}, {"Vehicle", 2}, {"FacilityTurret", 3}, {"Robot", 4},
                {"Prison", 5});
TANK_ENUM_NAMES(game::BossType, {"None", 0}, {"Shark", 1}, {"Bear", 2}, {"Trex", 3});
// Max is listed like the real types, so its name is known here as well, although it is only an end
// mark.
TANK_ENUM_NAMES(game::SoldierType, {"None", 0}, {"Driver", 1}, {"Gunner", 2}, {"Engineer", 3}, {"Medic", 4},
                {"Mechanic", 5}, {"SubSoldier", 6}, {"Max", 7});
// The number is written in each pair because it cannot be had from the position: Slot_Drone_1 is
// the fourth entry but has number 101.
TANK_ENUM_NAMES(game::SoldierSlotType, {"None", 0}, {"Slot_1", 1}, {"Slot_2", 2}, {"Slot_Drone_1", 101}, {"Max", 200});
TANK_ENUM_NAMES(game::SoldierGrade, {"None", 0}, {"Normal", 1}, {"Elite", 2}, {"Rare", 3}, {"Legend", 4});
TANK_ENUM_NAMES(game::SoldierAbilityType, {"None", 0}, {"Speed", 1}, {"Hp", 2}, {"Attack", 3}, {"AttackSpeed", 4},
                {"Recovery", 5}, {"Cargo", 6}, {"Max", 7});
TANK_ENUM_NAMES(game::TankAbilityType, {"None", 0}, {"Damage", 1}, {"Speed", 2}, {"Hp", 3}, {"AttackSpeed", 4},
                {"Recovery", 5}, {"Cargo", 6}, {"Max", 7});
// The list skips 3 to 6 just as the enum does; NotEnoughGold is the fourth entry and has number 7.
TANK_ENUM_NAMES(game::NotiType, {"None", 0}, {"AdsFail", 1}, {"ConnectFail", 2}, {"NotEnoughGold", 7},
                {"CargoFull", 8}, {"UpgradeRadar", 9});
TANK_ENUM_NAMES(game::CameraType, {"None", 0}, {"Stop", 1}, {"Move", 2}, {"PlayerDie", 3}, {"UpgradeRadar", 4},
                {"Quest", 5}, {"EnterRadar", 6});
TANK_ENUM_NAMES(game::AdsType, {"None", 0}, {"Inter", 1}, {"RV_DropBox", 2}, {"RV_Revival", 3}, {"RV_Slot_2_Open", 4},
                {"RV_Shop_Gold", 5}, {"RV_Shop_Gem", 6}, {"RV_Shop_Key", 7}, {"RV_Shop_Badge", 8},
                {"RV_InPlay_Gold", 9}, {"RV_InPlay_Gem", 10}, {"RV_InPlay_Key", 11}, {"RV_InPlay_Badge", 12},
                {"RV_Soldier_Badge", 13});
TANK_ENUM_NAMES(game::AdsRewardType, {"None", 0}, {"Shop", 1}, {"Inplay", 2}, {"Soldier", 3});
TANK_ENUM_NAMES(game::TutorialType, {"None", 0}, {"ShopBoxOpen", 1}, {"SoldierEquip", 2});
TANK_ENUM_NAMES(game::BottomMenuType, {"None", 0}, {"Shop", 1}, {"Tank", 2}, {"Map", 3}, {"Option", 4});
TANK_ENUM_NAMES(game::BoxType, {"None", 0}, {"Shop", 1}, {"Reward", 2}, {"Drop", 3}, {"Ads", 4});
TANK_ENUM_NAMES(game::BoxGradeType, {"None", 0}, {"Normal", 1}, {"Rare", 2});
TANK_ENUM_NAMES(game::ShopBoxType, {"None", 0}, {"Normal", 1}, {"Special", 2});
TANK_ENUM_NAMES(game::SupplyBoxType, {"None", 0}, {"Respawn", 1});
TANK_ENUM_NAMES(game::FacilityType, {"None", 0}, {"Turret", 1});
TANK_ENUM_NAMES(game::FaceType, {"None", 0}, {"Idle", 1}, {"Dead", 2}, {"Attack", 3}, {"LookTarget", 4}, {"Damage", 5});
TANK_ENUM_NAMES(game::TankAniType, {"None", 0}, {"Move", 1}, {"Fire", 2}, {"Skill", 3});
TANK_ENUM_NAMES(game::BossAniType, {"None", 0}, {"Idle", 1}, {"Appear", 2}, {"Death", 3}, {"CameraShake", 4});
TANK_ENUM_NAMES(game::BtnAniType, {"None", 0}, {"InplayIntro", 1});
// The list begins at -1, so each number is one less than its place counted from zero: Hit is at
// place 5 with number 4.
TANK_ENUM_NAMES(game::EffectType, {"None", -1}, {"TankDestroy", 0}, {"TankBuff", 1}, {"BuildDust", 2}, {"LevelUp", 3},
                {"Hit", 4});
TANK_ENUM_NAMES(game::UIMessageDefine, {"SelectCharacter", 0}, {"SelectStuff", 1}, {"EnableDebugUI", 2},
                {"DisableDebugUI", 3});
