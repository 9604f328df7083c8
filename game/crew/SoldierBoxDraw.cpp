// PARALLEL-STUB: the owner replaces this file.
#include "game/crew/SoldierBoxDraw.h"

namespace game {
int DrawSoldierBoxRow(const std::vector<SoldierBoxTableData>&, const std::function<int(int)>&) { return -1; }
int OpenSoldierBox(int) { return -1; }
}  // namespace game
