/*
 * Fills one soldier box row and passes a tap on to the box detail. InitInfo may be called
 * repeatedly on the same row, so it first hides the parts that depend on state and then shows
 * those that fit the keys owned and the tutorial. Both buttons lead to Buy_OnClick, which buys
 * nothing itself but opens UIPopup_ShopItemInfo with the row's table entry.
 */
#include "game/shop/UIListItem_ShopSoldierBox.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CommonFunc.h"
#include "game/data/ShopTableData.h"
#include "game/save/UserDataManager.h"
#include "game/shop/ShopRewards.h"
#include "game/shop/UIPopup_Shop.h"
#include "game/shop/UIPopup_ShopItemInfo.h"
#include "game/ui/ButtonWire.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
void Write(const engine::Ref<engine::ui::Text>& t, const std::string& value) {
    if (engine::ui::Text* x = t.Get()) x->SetText(value);
}
}  // namespace

bool PaysWithKeys(const ShopTableData& row, int keysOwned) {
    // Owning exactly the price is enough: at a price of 10 keys, 10 owned gives true and 9 gives
    // false. A second price in another currency gives false however many keys there are.
    return row.PriceType_B == PriceType::Key && keysOwned >= row.Price_B;
}

void UIListItem_ShopSoldierBox::Reflect(engine::Fields<UIListItem_ShopSoldierBox>& f) {
    f("text_Name", &UIListItem_ShopSoldierBox::text_Name)("icon_BoxBg", &UIListItem_ShopSoldierBox::icon_BoxBg)(
        "icon_Box", &UIListItem_ShopSoldierBox::icon_Box)("text_PriceA", &UIListItem_ShopSoldierBox::text_PriceA)(
        "text_PriceB", &UIListItem_ShopSoldierBox::text_PriceB)("text_PriceTutorial", &UIListItem_ShopSoldierBox::text_PriceTutorial)(
        "priceA", &UIListItem_ShopSoldierBox::priceA)("priceB", &UIListItem_ShopSoldierBox::priceB)(
        "btn_Buy", &UIListItem_ShopSoldierBox::btn_Buy)("btn_Tutorial", &UIListItem_ShopSoldierBox::btn_Tutorial);
}

void UIListItem_ShopSoldierBox::Awake() {
    WireButton(this, btn_Buy.Get(), &UIListItem_ShopSoldierBox::Buy_OnClick);
    WireButton(this, btn_Tutorial.Get(), &UIListItem_ShopSoldierBox::Buy_OnClick);
}

void UIListItem_ShopSoldierBox::InitInfo(const ShopTableData* shopData, int index) {
    shopTableData = shopData;
    // Hidden before the null check, so a row without data shows no price and no tutorial button.
    Show(priceA, false);
    Show(priceB, false);
    Show(btn_Tutorial, false);
    if (!shopData) return;
    const int keys = UserDataManager::instance()->Key();
    if (engine::ui::Image* icon = icon_Box.Get()) icon->SetSprite("Images\\UIIcon\\" + shopData->BoxImage);
    Write(text_Name, engine::ui::Text::Format("{0}", shopData->Name));
    // The tutorial applies to the first row alone; the others keep their normal prices while it
    // runs.
    if (index == 0 && BoxTutorialRuns()) {
        Write(text_PriceTutorial, engine::ui::Text::Format("{0}/{1}", keys, shopData->Price_B));
        Show(btn_Buy, false);
        Show(btn_Tutorial, true);
        // The focus goes to the parent object that holds the rows, not to this row.
        if (engine::Transform* parent = transform()->parent()) CommonFunc::ActiveFocusUI(parent->gameObject(), true);
        return;
    }
    // A refresh after the tutorial needs this, because the tutorial branch hid the buy button.
    Show(btn_Buy, true);
    // One face is shown, but both texts are written below. With 4 keys and a price of 10 keys the
    // first price shows, while the hidden one reads "4/10".
    Show(PaysWithKeys(*shopData, keys) ? priceB : priceA, true);
    Write(text_PriceA, engine::ui::Text::Format("{0}", shopData->Price_A));
    Write(text_PriceB, engine::ui::Text::Format("{0}/{1}", keys, shopData->Price_B));
}

void UIListItem_ShopSoldierBox::Buy_OnClick() {
    if (!shopTableData) return;
    // Copied to a local before the shop closes, so the last call does not depend on this row still
    // being there.
    const ShopTableData* row = shopTableData;
    if (BoxTutorialRuns()) {
        // The box detail takes over the focus; the shop itself is gone behind it.
        Show(btn_Tutorial, false);
        UIPopup_Shop::SetActive(false);
    }
    UIPopup_ShopItemInfo::SetActive(true, row);
}

}  // namespace game
