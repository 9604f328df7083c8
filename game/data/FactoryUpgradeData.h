#pragma once
// One level of one factory upgrade in one stage: the ability value it gives, its price and the
// tank experience it grants ("Table/Table_Upgrade_Factory").
#include "game/data/GameEnums.h"
#include "game/data/TableRowReader.h"

#include <string>

namespace game {

struct FactoryUpgradeData {
    int StageNo = 0;
    int Level = 0;
    game::FactoryUpgradeType FactoryUpgradeType = game::FactoryUpgradeType::None;
    float Ability = 0;
    game::PriceType PriceType = game::PriceType::None;
    int Price = 0;
    int Exp = 0;

    // The file's columns and their rules.
    static void Read(TableRowReader& r, FactoryUpgradeData& d) {
        r.Int("StageNo", d.StageNo);
        r.Int("Level", d.Level);
        r.Enum("UpgradeType", d.FactoryUpgradeType);
        r.Float("Ability", d.Ability);
        r.Enum("PriceType", d.PriceType);
        r.Int("Price", d.Price);
        r.Int("Exp", d.Exp);
    }
};

}  // namespace game
