#pragma once
// Drawing a soldier out of a box: one of the box's rows by weight, added to the owned crew.
#include "game/data/SoldierBoxTableData.h"

#include <functional>
#include <vector>

namespace game {

// Index of the row drawn by weight; `below(n)` answers a uniform integer in [0, n).
// -1 when the rows' weights sum to zero (logged).
int DrawSoldierBoxRow(const std::vector<SoldierBoxTableData>& rows, const std::function<int(int)>& below);

// Draws from the box `boxId` with the game's random source and adds the soldier to the save.
// Returns the new soldier's data id, or -1 when nothing could be drawn (logged).
int OpenSoldierBox(int boxId);

}  // namespace game
