/*
 * Builds the shop's box rows from the soldier table and sets up its three video offers.
 * SetSoldierBoxList makes the rows and ends in SetRvInfos; Refresh updates the existing rows and
 * offers in place, for instance after a video has been answered. While enabled, the popup is
 * marked as an open screen with the stage manager. Closing it also restores parts of the play
 * screen.
 */
#include "game/shop/UIPopup_Shop.h"

#include "engine/scene/Log.h"
#include "game/core/GameManager.h"
#include "game/data/ShopTableData.h"
#include "game/data/TableDataManager.h"
#include "game/play/GamePlayManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RvManager.h"
#include "game/shop/ShopRewards.h"
#include "game/shop/UIListItem_ShopRv.h"
#include "game/shop/UIListItem_ShopSoldierBox.h"
#include "game/stage/StageManager.h"
#include "game/ui/ButtonWire.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIPlay.h"

namespace game {

void UIPopup_Shop::Reflect(engine::Fields<UIPopup_Shop>& f) {
    f("content", &UIPopup_Shop::content)("listItem_ShopSoldierBox", &UIPopup_Shop::listItem_ShopSoldierBox)(
        "item_ShopRv_Gold", &UIPopup_Shop::item_ShopRv_Gold)("item_ShopRv_Gem", &UIPopup_Shop::item_ShopRv_Gem)(
        "item_ShopRv_Key", &UIPopup_Shop::item_ShopRv_Key)("btn_Close", &UIPopup_Shop::btn_Close)(
        "btn_GoldGetAds", &UIPopup_Shop::btn_GoldGetAds);
}

void UIPopup_Shop::Awake() {
    WireButton(this, btn_Close.Get(), &UIPopup_Shop::Close_OnClick);
    WireButton(this, btn_GoldGetAds.Get(), &UIPopup_Shop::GoldGetAds_OnClick);
}

void UIPopup_Shop::Start() { SetSoldierBoxList(); }

void UIPopup_Shop::OnEnable() {
    // The base class goes first here and last in OnDisable, so the open mark is set and cleared
    // inside the base's own enabled span.
    SingleInstancePopup::OnEnable();
    StageManager::SetScreenOpen(kObjectName, true);
}

void UIPopup_Shop::OnDisable() {
    StageManager::SetScreenOpen(kObjectName, false);
    SingleInstancePopup::OnDisable();
}

void UIPopup_Shop::Initialize() { SetSoldierBoxList(); }

void UIPopup_Shop::SetSoldierBoxList() {
    // Built again from the table: the rows made before go first, so a second call never
    // lists a box twice.
    for (auto& item : uIListItem_ShopSoldierBoxList)
        if (UIListItem_ShopSoldierBox* row = item.Get()) engine::Destroy(row->gameObject());
    uIListItem_ShopSoldierBoxList.clear();
    shopSoldierDatas = TableDataManager::instance()->GetShopTableDatas(ItemType::Soldier);
    for (size_t i = 0; i < shopSoldierDatas.size(); ++i) {
        engine::GameObject* go = engine::Instantiate(listItem_ShopSoldierBox, engine::InstantiateOptions::Under(content.Get()));
        auto* row = go ? go->GetComponent<UIListItem_ShopSoldierBox>() : nullptr;
        // A missing template, or one without the row component, would fail the same way for the
        // remaining boxes, so the loop stops at the first failure. The half-made object is
        // destroyed, and the offers below are still set up.
        if (!row) {
            engine::Log::Info("listItem_ShopSoldierBox null !!!");
            if (go) engine::Destroy(go);
            break;
        }
        go->SetName("UIListItem_ShopSoldierBox_" + std::to_string(i));
        go->transform()->SetLocalScale(engine::Vec3(1));
        // The position is passed on because row 0 is the one that takes the tutorial look.
        row->InitInfo(shopSoldierDatas[i], static_cast<int>(i));
        uIListItem_ShopSoldierBoxList.emplace_back(row);
    }
    SetRvInfos();
}

void UIPopup_Shop::SetRvInfos() {
    const std::pair<RewardType, UIListItem_ShopRv*> offers[] = {{RewardType::Gold, item_ShopRv_Gold.Get()},
                                                                {RewardType::Gem, item_ShopRv_Gem.Get()},
                                                                {RewardType::Key, item_ShopRv_Key.Get()}};
    RvManager* rv = RvManager::instance();
    for (const auto& [type, item] : offers) {
        if (!item) continue;
        const ShopRvInfo* info = rv ? rv->GetShopRvInfo(type) : nullptr;
        // An offer without configuration is hidden. A configured one is switched on before
        // SetInfo, which may start its countdown coroutine.
        item->gameObject()->SetActive(info != nullptr);
        if (info) item->SetInfo(*info);
    }
}

void UIPopup_Shop::Refresh() {
    for (size_t i = 0; i < uIListItem_ShopSoldierBoxList.size(); ++i)
        if (UIListItem_ShopSoldierBox* row = uIListItem_ShopSoldierBoxList[i].Get())
            row->InitInfo(row->shopTableData, static_cast<int>(i));
    SetRvInfos();
}

void UIPopup_Shop::GoldGetAds_OnClick() {
    // Neither callback captures the popup, so the shop may be closed before the answer or the
    // delayed refresh arrives. Any result other than 1 changes nothing here.
    AdsManager::instance()->ShowReward(AdsType::RV_Shop_Gold, [](int result) {
        if (result != 1 || !GameManager::IsInstance()) return;
        GameManager::instance()->Delay(0.1f, [] { RefreshFactoryIfOpen(); });
    });
}

void UIPopup_Shop::Close_OnClick() {
    // The bar, play screen and play manager are each optional, so the shop can also be closed
    // where some of them do not exist.
    if (UIGlobal* bar = UIGlobal::instance()) bar->gameObject()->SetActive(true);
    if (UIPlay* hud = UIPlay::instance()) hud->SetOnOffTargetIndicator();
    if (GamePlayManager::IsInstance()) GamePlayManager::instance()->DamageOff(false);
    // Comes last, after the rest of the screen has been put back, and leads to OnDisable, which
    // clears the open mark.
    SetActive(false);
}

}  // namespace game
