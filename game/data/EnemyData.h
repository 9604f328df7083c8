#pragma once
// Stats of one enemy kind at one level in one stage ("Table/Table_TankEnemy").
#include "game/data/GameEnums.h"
#include "game/data/TableRowReader.h"

#include <string>

namespace game {

struct EnemyData {
    int StageNo = 0;
    game::EnemyType EnemyType = game::EnemyType::None;
    int Level = 0;
    float Hp = 0;
    float Damage = 0;
    float Speed = 0;
    float RespawnTime = 0;
    float FireSpeed = 0;
    float HpRecovery = 0;
    game::ItemType DropItem_A = game::ItemType::None;  // the column takes the number only, not the name
    int DropAmount_A = 0;
    game::ItemType DropItem_B = game::ItemType::None;  // the column takes the number only, not the name
    int DropAmount_B = 0;
    int DropItemBoxId = 0;  // a box of "Table/Table_DropItemBox", 0 for none
    int DropItemHoldTime = 0;  // seconds of play time the drops lie before they vanish

    // The file's columns and their rules.
    static void Read(TableRowReader& r, EnemyData& d) {
        r.Int("StageNo", d.StageNo);
        r.Enum("EnemyType", d.EnemyType);
        r.Int("Level", d.Level);
        r.Float("Hp", d.Hp);
        r.Float("Damage", d.Damage);
        r.Float("Speed", d.Speed);
        r.Float("RespawnTime", d.RespawnTime);
        r.Float("FireSpeed", d.FireSpeed);
        r.Float("HpRecovery", d.HpRecovery);
        r.EnumNumber("DropItem_A", d.DropItem_A);
        r.Int("DropAmount_A", d.DropAmount_A);
        r.EnumNumber("DropItem_B", d.DropItem_B);
        r.Int("DropAmount_B", d.DropAmount_B);
        r.Int("DropItemBoxId", d.DropItemBoxId);
        r.Int("DropItemHoldTime", d.DropItemHoldTime);
    }
};

}  // namespace game
