#pragma once
// One possible content of a soldier box with its weight ("Table/Table_ShopSoldierBox").
#include "game/data/GameEnums.h"
#include "game/data/TableRowReader.h"

#include <string>

namespace game {

struct SoldierBoxTableData {
    int BoxId = 0;
    int SoldierId = 0;
    game::SoldierGrade SoldierGrade = game::SoldierGrade::None;
    int Rate = 0;  // weight among the box's rows
    int Amount = 0;

    // The file's columns and their rules.
    static void Read(TableRowReader& r, SoldierBoxTableData& d) {
        r.Int("BoxId", d.BoxId);
        r.Int("SoldierId", d.SoldierId);
        r.Enum("SoldierGrade", d.SoldierGrade);
        r.Int("Rate", d.Rate);
        r.Int("Amount", d.Amount);
    }
};

}  // namespace game
