#pragma once
// A soldier box row of the shop: its name, picture and the price the player can pay now
// (keys when enough are owned, else gems). During the box-opening tutorial the first row
// shows only the tutorial price and button.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct ShopTableData;

class UIListItem_ShopSoldierBox : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text_Name;
    engine::Ref<engine::ui::Image> icon_BoxBg, icon_Box;
    engine::Ref<engine::ui::Text> text_PriceA, text_PriceB, text_PriceTutorial;
    engine::Ref<engine::GameObject> priceA, priceB;  // the two price faces of the buy button
    engine::Ref<engine::GameObject> btn_Buy, btn_Tutorial;
    const ShopTableData* shopTableData = nullptr;  // a row of the shop table (rows live for the run)

    static void Reflect(engine::Fields<UIListItem_ShopSoldierBox>& f);

    void Awake() override;
    void InitInfo(const ShopTableData* shopData, int index);
    void Buy_OnClick();
};

// Whether the box is offered for keys: its second price is in keys and enough are owned.
bool PaysWithKeys(const ShopTableData& row, int keysOwned);

}  // namespace game
