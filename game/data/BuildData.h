#pragma once
// The price of putting up one building of a stage ("Table/Table_Build").
#include "game/data/GameEnums.h"
#include "game/data/TableRowReader.h"

#include <string>

namespace game {

struct BuildData {
    int StageNo = 0;
    int Index = 0;
    int Id = 0;
    game::BuildType BuildType = game::BuildType::None;
    game::PriceType PriceType = game::PriceType::None;
    int Price = 0;

    // The file's columns and their rules.
    static void Read(TableRowReader& r, BuildData& d) {
        r.Int("StageNo", d.StageNo);
        r.Int("Index", d.Index);
        r.Int("Id", d.Id);
        r.Enum("BuildType", d.BuildType);
        r.Enum("PriceType", d.PriceType);
        r.Int("Price", d.Price);
    }
};

}  // namespace game
