#include "app/AutopilotShop.h"

#include "engine/scene/GameObject.h"
#include "game/data/QuestData.h"
#include "game/data/ShopTableData.h"
#include "game/play/GamePlayManager.h"
#include "game/save/UserDataManager.h"
#include "game/shop/UIListItem_ShopSoldierBox.h"
#include "game/shop/UIPopup_Shop.h"
#include "game/shop/UIPopup_ShopItemGet.h"
#include "game/shop/UIPopup_ShopItemInfo.h"
#include "game/stage/Stage.h"
#include "game/ui/UIPlay.h"

namespace app {

namespace {

bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

bool BoxTutorial() {
    return game::GamePlayManager::IsInstance() &&
           game::GamePlayManager::instance()->currentTutorialType == game::TutorialType::ShopBoxOpen;
}

int QuestKey(const game::Stage& stage) {
    const game::QuestData* q = stage.questCurrentData;
    return q ? q->StageNo * 100 + q->Id : -1;
}

bool Affordable(const game::ShopTableData& row) {
    game::UserDataManager* ud = game::UserDataManager::instance();
    return game::PaysWithKeys(row, ud->Key()) || ud->Gem() >= row.Price_A;
}

}  // namespace

bool AutopilotShop::Tap(engine::GameObject* button) {
    return Shown(button) && PointerPress::Reachable(button) && press_.Begin(button);
}

bool AutopilotShop::Wanted(game::Stage& stage) const {
    if (BoxTutorial()) return true;
    const game::QuestData* q = stage.questCurrentData;
    return q && q->QuestType == game::QuestType::GetItem && q->QuestGoalType == game::QuestGoalType::SoldierBox &&
           QuestKey(stage) != givenUpQuest_;
}

bool AutopilotShop::Step(game::Stage& stage) {
    if (press_.busy()) {
        press_.Step();
        return true;
    }
    if (game::UIPopup_ShopItemGet::GetActive()) {
        game::UIPopup_ShopItemGet* result = game::UIPopup_ShopItemGet::GetInst();
        if (Tap(result->btn_Get.Get()) && result->drawnDataId >= 0) ++boxesOpened_;
        return true;
    }
    if (game::UIPopup_ShopItemInfo::GetActive()) {
        game::UIPopup_ShopItemInfo* info = game::UIPopup_ShopItemInfo::GetInst();
        if (Tap(info->btn_Tutorial.Get()) || Tap(info->priceB.Get())) return true;
        const game::ShopTableData* row = info->shopTableData;
        if (row && game::UserDataManager::instance()->Gem() >= row->Price_A && Tap(info->priceA.Get())) return true;
        givenUpQuest_ = QuestKey(stage);
        Tap(info->btn_Close.Get());
        return true;
    }
    if (game::UIPopup_Shop::GetActive()) {
        game::UIPopup_Shop* shop = game::UIPopup_Shop::GetInst();
        for (auto& ref : shop->uIListItem_ShopSoldierBoxList) {
            game::UIListItem_ShopSoldierBox* row = ref.Get();
            if (!row || !row->shopTableData) continue;
            if (Tap(row->btn_Tutorial.Get())) return true;
            if (Affordable(*row->shopTableData) && Tap(row->btn_Buy.Get())) return true;
        }
        if (!BoxTutorial()) givenUpQuest_ = QuestKey(stage);
        Tap(shop->btn_Close.Get());
        return true;
    }
    if (!Wanted(stage)) return false;
    game::UIPlay* hud = game::UIPlay::instance();
    if (!hud) return false;
    return Tap(hud->btn_ShopUnLockTutorial.Get()) || Tap(hud->btn_ShopUnLock.Get());
}

}  // namespace app
