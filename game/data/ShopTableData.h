#pragma once
// One offer of the shop ("Table/Table_Shop").
#include "game/data/GameEnums.h"
#include "game/data/TableRowReader.h"

#include <string>

namespace game {

struct ShopTableData {
    int Index = 0;
    int BoxId = 0;
    game::ItemType ItemType = game::ItemType::None;
    std::string BoxImage;  // sprite name
    game::PriceType PriceType_A = game::PriceType::None;
    int Price_A = 0;
    game::PriceType PriceType_B = game::PriceType::None;
    int Price_B = 0;
    bool Sell = false;  // the row is on sale
    std::string Name;
    std::string Desc;
    game::ShopBoxType ShopBoxType = game::ShopBoxType::None;  // no column fills it; it stays None

    // The file's columns and their rules.
    static void Read(TableRowReader& r, ShopTableData& d) {
        r.Int("Index", d.Index);
        r.Int("BoxId", d.BoxId);
        r.Enum("ItemType", d.ItemType);
        r.Text("BoxImage", d.BoxImage);
        r.Enum("PriceType_A", d.PriceType_A);
        r.Int("Price_A", d.Price_A);
        r.Enum("PriceType_B", d.PriceType_B);
        r.Int("Price_B", d.Price_B);
        r.Flag("Sell", d.Sell);
        r.Text("Name", d.Name);
        r.Text("Desc", d.Desc);
    }
};

}  // namespace game
