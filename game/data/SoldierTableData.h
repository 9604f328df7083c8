/*
 * Holds one row of the soldier table and the mapping from its columns to the fields.
 * TableDataManager groups the rows by Id and then picks one by Level and SoldierGrade, so the
 * three together act as the key.
 */
#pragma once
// One soldier id at one level and grade ("Table/Table_Soldier").
#include "game/data/GameEnums.h"
#include "game/data/TableRowReader.h"

#include <string>

namespace game {

struct SoldierTableData {
    // Not unique: the rows for the levels and grades of one soldier repeat it.
    int Id = 0;
    game::SoldierType SoldierType = game::SoldierType::None;
    game::SoldierGrade SoldierGrade = game::SoldierGrade::None;
    std::string Name;
    int Level = 0;
    // This price has no currency column beside it, unlike UpgradePrice, which is paired with
    // UpgradePriceType.
    int LevelUpPrice = 0;
    game::PriceType UpgradePriceType = game::PriceType::None;
    int UpgradePrice = 0;
    // Each ability is a type with its value in the field that follows; None is the starting type.
    game::SoldierAbilityType AbilityTypeA = game::SoldierAbilityType::None;
    float AbilityTypeA_Value = 0;
    game::SoldierAbilityType AbilityTypeB = game::SoldierAbilityType::None;
    float AbilityTypeB_Value = 0;
    game::SoldierAbilityType AbilitySpecialTypeA = game::SoldierAbilityType::None;
    float AbilitySpecialTypeA_Value = 0;
    game::SoldierAbilityType AbilitySpecialTypeB = game::SoldierAbilityType::None;
    float AbilitySpecialTypeB_Value = 0;
    std::string Desc;  // no column fills it; it stays empty

    // The file's columns and their rules.
    static void Read(TableRowReader& r, SoldierTableData& d) {
        r.Int("Id", d.Id);
        r.Enum("SoldierType", d.SoldierType);
        // The column is called "Grade", not "SoldierGrade" like the field.
        r.Enum("Grade", d.SoldierGrade);
        r.Text("Name", d.Name);
        r.Int("Level", d.Level);
        r.Int("LevelUpPrice", d.LevelUpPrice);
        r.Enum("UpgradePriceType", d.UpgradePriceType);
        r.Int("UpgradePrice", d.UpgradePrice);
        r.Enum("AbilityTypeA", d.AbilityTypeA);
        r.Float("AbilityTypeA_Value", d.AbilityTypeA_Value);
        r.Enum("AbilityTypeB", d.AbilityTypeB);
        r.Float("AbilityTypeB_Value", d.AbilityTypeB_Value);
        r.Enum("AbilitySpecialTypeA", d.AbilitySpecialTypeA);
        r.Float("AbilitySpecialTypeA_Value", d.AbilitySpecialTypeA_Value);
        r.Enum("AbilitySpecialTypeB", d.AbilitySpecialTypeB);
        r.Float("AbilitySpecialTypeB_Value", d.AbilitySpecialTypeB_Value);
    }
};

}  // namespace game
