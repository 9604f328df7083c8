#pragma once
// In stage StageNo the player's tank is at Level while its experience lies in MinExp..MaxExp
// (both inclusive) ("Table/Table_Tank_Level").
#include "game/data/GameEnums.h"
#include "game/data/TableRowReader.h"

#include <string>

namespace game {

struct TankLevelData {
    int StageNo = 0;
    int Level = 0;
    int MinExp = 0;
    int MaxExp = 0;

    // The file's columns and their rules.
    static void Read(TableRowReader& r, TankLevelData& d) {
        r.Int("StageNo", d.StageNo);
        r.Int("Level", d.Level);
        r.Int("MinExp", d.MinExp);
        r.Int("MaxExp", d.MaxExp);
    }
};

}  // namespace game
