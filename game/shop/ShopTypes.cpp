/*
 * Registers the shop's component types by name and gives each shop screen an opener in the popup
 * directory. An opener puts in place what its screen needs, shows it and reports whether it came
 * up. Some of them act on real user data: the item detail may add keys, and opening a box yields
 * its soldier.
 */
#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/data/ShopTableData.h"
#include "game/data/TableDataManager.h"
#include "game/save/UserDataManager.h"
#include "game/services/RvManager.h"
#include "game/shop/UIListItem_ShopRv.h"
#include "game/shop/UIListItem_ShopSoldierBox.h"
#include "game/shop/UIPopup_Shop.h"
#include "game/shop/UIPopup_ShopItemGet.h"
#include "game/shop/UIPopup_ShopItemInfo.h"
#include "game/shop/UI_DropBoxGet.h"
#include "game/shop/UI_InPlayRv.h"
#include "game/ui/PopupDirectory.h"
#include "game/ui/UIPlay.h"

namespace game {

namespace {

// The table's first soldier row, or null when the table has none.
const ShopTableData* FirstBox() {
    auto rows = TableDataManager::instance()->GetShopTableDatas(ItemType::Soldier);
    return rows.empty() ? nullptr : rows.front();
}

bool OpenShop() {
    UIPopup_Shop::SetActive(true);
    // SetActive returns nothing that is used here, so success is judged by whether an instance
    // exists afterwards.
    return UIPopup_Shop::GetInst() != nullptr;
}

// The first box's detail, with enough keys for its key price.
bool OpenItemInfo() {
    const ShopTableData* row = FirstBox();
    if (!row) return false;
    UserDataManager* ud = UserDataManager::instance();
    // Adds just the shortfall: with a price of 10 and 3 keys owned, 7 are added. A player who
    // already has enough keeps the same count.
    if (ud->Key() < row->Price_B) ud->SetItemData_Key(row->Price_B - ud->Key());
    UIPopup_ShopItemInfo::SetActive(true, row);
    return UIPopup_ShopItemInfo::GetInst() != nullptr;
}

// The first box opened (the soldier it yields joins the crew as in play).
bool OpenItemGet() {
    UIPopup_ShopItemGet::Open(FirstBox());
    return UIPopup_ShopItemGet::GetInst() != nullptr;
}

bool OpenDropBoxGet() {
    UI_DropBoxGet::SetActive(true, nullptr);
    return UI_DropBoxGet::GetInst() != nullptr;
}

// The play screen's offer slot with a gold offer of 30 seconds.
bool OpenInPlayRv() {
    UIPlay* hud = UIPlay::instance();
    if (!hud || !hud->inPlayRv) return false;
    // The offer is a local built by hand, so this works without a configured RvManager. It is gone
    // when the function returns, so ShowInPlayRv has to take what it needs during the call.
    InPlayRvInfo offer;
    offer.stageNo = 1;
    offer.rewardType = RewardType::Gold;
    offer.rewardIcon = "Sprites/Icons/Icon_Gold";
    offer.rewardCount = 300;
    offer.showTime = 30;
    hud->ShowInPlayRv(&offer);
    // The slot's own active state is the answer, since the play screen exists whether or not the
    // offer was shown.
    return hud->inPlayRv->activeSelf();
}

}  // namespace

void RegisterShopTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<UIPopup_Shop>("UIPopup_Shop");
    r.Register<UIListItem_ShopSoldierBox>("UIListItem_ShopSoldierBox");
    r.Register<UIListItem_ShopRv>("UIListItem_ShopRv");
    r.Register<UIPopup_ShopItemInfo>("UIPopup_ShopItemInfo");
    r.Register<UIPopup_ShopItemGet>("UIPopup_ShopItemGet");
    r.Register<UI_InPlayRv>("UI_InPlayRv");
    r.Register<UI_DropBoxGet>("UI_DropBoxGet");

    // These names are the keys the screens are opened by; they match the type names registered
    // above.
    PopupDirectory::Register("UIPopup_Shop", OpenShop);
    PopupDirectory::Register("UIPopup_ShopItemInfo", OpenItemInfo);
    PopupDirectory::Register("UIPopup_ShopItemGet", OpenItemGet);
    PopupDirectory::Register("UI_DropBoxGet", OpenDropBoxGet);
    PopupDirectory::Register("UI_InPlayRv", OpenInPlayRv);
}

}  // namespace game
