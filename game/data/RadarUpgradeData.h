#pragma once
// One radar level of a stage: how far the revealed area reaches and its price
// ("Table/Table_Upgrade_Radar").
#include "game/data/GameEnums.h"
#include "game/data/TableRowReader.h"

#include <string>

namespace game {

struct RadarUpgradeData {
    int StageNo = 0;
    int Level = 0;
    float Range = 0;
    game::PriceType PriceType = game::PriceType::None;
    int Price = 0;

    // The file's columns and their rules.
    static void Read(TableRowReader& r, RadarUpgradeData& d) {
        r.Int("StageNo", d.StageNo);
        r.Int("Level", d.Level);
        r.Float("Range", d.Range);
        r.Enum("PriceType", d.PriceType);
        r.Int("Price", d.Price);
    }
};

}  // namespace game
