#include "app/AutopilotShop.h"

#include "engine/scene/GameObject.h"
#include "game/data/QuestData.h"
#include "game/data/ShopTableData.h"
#include "game/quest/QuestRules.h"
#include "game/save/UserDataManager.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopRewards.h"
#include "game/shop/UIListItem_ShopSoldierBox.h"
#include "game/shop/UIPopup_Shop.h"
#include "game/shop/UIPopup_ShopItemGet.h"
#include "game/shop/UIPopup_ShopItemInfo.h"
#include "game/stage/Stage.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UI_BottomMenu.h"

namespace app {

namespace {

int QuestKey(const game::Stage& stage) {
    const game::QuestData* q = stage.questCurrentData;
    return q ? game::Analytics::QuestNumber(q->StageNo, q->Id) : -1;
}

bool Affordable(const game::ShopTableData& row) {
    game::UserDataManager* ud = game::UserDataManager::instance();
    return game::PaysWithKeys(row, ud->Key()) || ud->Gem() >= row.Price_A;
}

}  // namespace

bool AutopilotShop::Tap(engine::GameObject* button) {
    return press_.BeginIfReachable(button);
}

bool AutopilotShop::Wanted(game::Stage& stage) const {
    if (QuestKey(stage) == givenUp_) return false;
    if (game::BoxTutorialRuns()) return true;
    const game::QuestData* q = stage.questCurrentData;
    return game::QuestRules::Is(q, game::QuestType::GetItem, game::QuestGoalType::SoldierBox);
}

bool AutopilotShop::Step(game::Stage& stage) {
    if (press_.busy()) {
        press_.Step();
        return true;
    }
    if (game::UIPopup_ShopItemGet::GetActive()) {
        game::UIPopup_ShopItemGet* result = game::UIPopup_ShopItemGet::GetInst();
        // A box that yielded nobody would yield nobody again: leave the shop be.
        if (Tap(result->btn_Get.Get()) && result->drawnDataId < 0) givenUp_ = QuestKey(stage);
        return true;
    }
    const bool wanted = Wanted(stage);
    game::UIPopup_ShopItemInfo* info = game::UIPopup_ShopItemInfo::GetActive() ? game::UIPopup_ShopItemInfo::GetInst() : nullptr;
    game::UIPopup_Shop* shop = game::UIPopup_Shop::GetActive() ? game::UIPopup_Shop::GetInst() : nullptr;
    // A screen that just opened may not take taps yet: it is given a moment before the
    // autopilot decides there is nothing on it for it.
    engine::Component* screen = info ? static_cast<engine::Component*>(info) : shop;
    if (screen != lastScreen_.Get()) {
        lastScreen_.Reset(screen);
        settle_ = 0;
    }
    const bool settled = ++settle_ > kSettleFrames;
    if (info) {
        if (wanted) {
            const game::ShopTableData* row = info->shopTableData;
            game::UserDataManager* ud = game::UserDataManager::instance();
            // The tutorial's button and the key price both pay in keys.
            const bool keys = row && ud->Key() >= row->Price_B;
            if (keys && (Tap(info->btn_Tutorial.Get()) || Tap(info->priceB.Get()))) return true;
            if (row && ud->Gem() >= row->Price_A && Tap(info->priceA.Get())) return true;
            if (!settled) return true;
            givenUp_ = QuestKey(stage);
        }
        Tap(info->btn_Close.Get());
        return true;
    }
    if (shop) {
        if (wanted)
            for (auto& ref : shop->uIListItem_ShopSoldierBoxList) {
                game::UIListItem_ShopSoldierBox* row = ref.Get();
                if (!row || !row->shopTableData) continue;
                if (Tap(row->btn_Tutorial.Get())) return true;
                if (Affordable(*row->shopTableData) && Tap(row->btn_Buy.Get())) return true;
            }
        if (wanted && !settled) return true;
        if (wanted) givenUp_ = QuestKey(stage);
        Tap(shop->btn_Close.Get());
        return true;
    }
    if (!wanted) return false;
    game::UIPlay* hud = game::UIPlay::instance();
    if (!hud) return false;
    if (Tap(hud->btn_ShopUnLockTutorial.Get()) || Tap(hud->btn_ShopUnLock.Get())) return true;
    // The play screen's shop button stays locked until the shop's tutorial was seen; the
    // bottom menu's shop tab opens the shop meanwhile (a tab already chosen opens nothing,
    // so another tab is chosen first).
    game::UIGlobal* bar = game::UIGlobal::instance();
    game::UI_BottomMenu* menu = bar ? bar->GetBottomMenu() : nullptr;
    if (!menu || menu->menuButton.size() < 3) return false;
    const size_t tab = menu->menuType == game::BottomMenuType::Shop ? 2 : 0;
    return Tap(menu->menuButton[tab].Get());
}

}  // namespace app
