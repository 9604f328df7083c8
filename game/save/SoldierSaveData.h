#pragma once
// The soldiers the player owns and the slots they sit in (whole game).
#include "game/data/GameEnums.h"

#include <vector>

namespace game {

struct SoldierData {
    int dataId = 0;        // own id: one more than the highest owned when added
    int id = 0;            // soldier id in the soldier table
    int level = 0;         // new soldiers start at 1
    int soldierGrade = 0;  // SoldierGrade number
    bool equip = false;
    SoldierSlotType slotType = SoldierSlotType::None;
};

// "SoldierData".
struct SoldierSaveData {
    std::vector<SoldierData> SoldierDatas;
};

struct SoldierSlotData {
    SoldierSlotType slotType = SoldierSlotType::None;
    bool open = false;  // Slot_2 starts closed; a rewarded video opens it
    int equipId = 0;    // dataId of the soldier in it, 0 for empty
};

// "SoldierSlotData".
struct SoldierSlotSaveData {
    std::vector<SoldierSlotData> SoldierSlotDatas;
};

}  // namespace game
