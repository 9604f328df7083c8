#pragma once
// One possible content of a drop box ("Table/Table_DropItemBox").
#include "game/data/GameEnums.h"
#include "game/data/TableRowReader.h"

#include <string>

namespace game {

struct DropItemBoxTableData {
    int BoxId = 0;
    int Id = 0;
    int Rate = 0;  // weight among the box's rows
    game::ItemType RewardType = game::ItemType::None;
    int RewardAmount = 0;
    game::TankAbilityType TankAbilityType = game::TankAbilityType::None;  // a timed tank ability instead of an item
    float TankAbilityValue = 0;
    float AbilityTime = 0;  // seconds the ability lasts
    std::string AbilityImage;  // sprite name
    game::BoxType BoxType = game::BoxType::None;
    std::string Desc;

    // The file's columns and their rules.
    static void Read(TableRowReader& r, DropItemBoxTableData& d) {
        r.Int("BoxId", d.BoxId);
        r.Int("Id", d.Id);
        r.Int("Rate", d.Rate);
        r.Enum("RewardType", d.RewardType);
        r.Int("RewardAmount", d.RewardAmount);
        r.Enum("AbilityType", d.TankAbilityType);
        r.Float("AbilityValue", d.TankAbilityValue);
        r.Float("AbilityTime", d.AbilityTime);
        r.Text("AbilityImage", d.AbilityImage);
        r.Enum("BoxType", d.BoxType);
        r.Text("Desc", d.Desc);
    }
};

}  // namespace game
