/*
 * Shows one box with the price that applies and turns a press on that price into a purchase. Awake
 * ties each price button to a currency, Initialize hides them all, and SetInfo shows the one that
 * fits the keys owned or the tutorial. Buy_OnClick checks the balance, lets UIPopup_ShopItemGet
 * draw the box, and only after a successful draw charges the price, reports to the stage's quest
 * and refreshes the shop.
 */
#include "game/shop/UIPopup_ShopItemInfo.h"

#include "engine/scene/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CommonFunc.h"
#include "game/data/QuestData.h"
#include "game/data/ShopTableData.h"
#include "game/save/UserDataManager.h"
#include "game/shop/ShopRewards.h"
#include "game/shop/UIListItem_ShopSoldierBox.h"
#include "game/shop/UIPopup_Shop.h"
#include "game/shop/UIPopup_ShopItemGet.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/ButtonWire.h"
#include "game/ui/UIGlobal.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
void Write(const engine::Ref<engine::ui::Text>& t, int value) {
    if (engine::ui::Text* x = t.Get()) x->SetText(engine::ui::Text::Format("{0}", value));
}
// Gives a button a listener that carries its currency. The listener holds a Ref and looks the
// popup up at the press, so a press that arrives after the popup is gone does nothing.
void WirePrice(UIPopup_ShopItemInfo* self, engine::GameObject* go, PriceType type) {
    auto* b = go ? go->GetComponent<engine::ui::Button>() : nullptr;
    if (!b) return;
    b->AddListener([ref = engine::Ref<UIPopup_ShopItemInfo>(self), type] {
        if (UIPopup_ShopItemInfo* s = ref.Get()) s->Buy_OnClick(static_cast<int>(type));
    });
}
}  // namespace

void UIPopup_ShopItemInfo::Reflect(engine::Fields<UIPopup_ShopItemInfo>& f) {
    f("text_Name", &UIPopup_ShopItemInfo::text_Name)("icon_Box", &UIPopup_ShopItemInfo::icon_Box)(
        "text_KeyCount", &UIPopup_ShopItemInfo::text_KeyCount)("text_PriceA", &UIPopup_ShopItemInfo::text_PriceA)(
        "text_PriceB", &UIPopup_ShopItemInfo::text_PriceB)("text_PriceTutorial", &UIPopup_ShopItemInfo::text_PriceTutorial)(
        "priceA", &UIPopup_ShopItemInfo::priceA)("priceB", &UIPopup_ShopItemInfo::priceB)(
        "btn_Tutorial", &UIPopup_ShopItemInfo::btn_Tutorial)("btn_Close", &UIPopup_ShopItemInfo::btn_Close)(
        "keyInfo", &UIPopup_ShopItemInfo::keyInfo);
}

void UIPopup_ShopItemInfo::SetActive(bool bActive, const ShopTableData* row) {
    if (!bActive) {
        Close();
        return;
    }
    // Has to be read before Inst(), which may create the popup and would make it look open
    // already. A popup created here is filled by Start instead, with the row set below.
    const bool wasOpen = GetInst() != nullptr;
    if (UIPopup_ShopItemInfo* p = Inst()) {
        p->shopTableData = row;
        // Reopened while shown (another box chosen): show the new row at once.
        if (wasOpen) p->Initialize();
    }
}

void UIPopup_ShopItemInfo::Awake() {
    // The gem price pays the first price, the key price and the tutorial button the second.
    WirePrice(this, priceA.Get(), PriceType::Gem);
    WirePrice(this, priceB.Get(), PriceType::Key);
    WirePrice(this, btn_Tutorial.Get(), PriceType::Key);
    WireButton(this, btn_Close.Get(), &UIPopup_ShopItemInfo::Close_OnClick);
}

void UIPopup_ShopItemInfo::Start() { Initialize(); }

// The buttons are hidden first because the usual path in SetInfo only switches one on; otherwise a
// popup reopened for another box could show the prices of both. With no row, all three stay
// hidden.
void UIPopup_ShopItemInfo::Initialize() {
    Show(priceA, false);
    Show(priceB, false);
    Show(btn_Tutorial, false);
    SetInfo();
}

void UIPopup_ShopItemInfo::SetInfo() {
    const ShopTableData* row = shopTableData;
    if (!row) return;
    const int keys = UserDataManager::instance()->Key();
    if (engine::ui::Text* t = text_Name.Get()) t->SetText(engine::ui::Text::Format("{0}", row->Name));
    Write(text_KeyCount, keys);
    if (engine::ui::Image* icon = icon_Box.Get()) icon->SetSprite("Images\\UIIcon\\" + row->BoxImage);
    // Just one of the two prices is shown, chosen from the row and the current key count.
    Show(PaysWithKeys(*row, keys) ? priceB : priceA, true);
    Write(text_PriceA, row->Price_A);
    Write(text_PriceB, row->Price_B);
    // The tutorial button shows Price_B because Awake wired it to the key currency.
    Write(text_PriceTutorial, row->Price_B);
    // Comes last so that it overrides the price chosen above, whatever the player owns. The focus
    // switched on here is switched off in Buy_OnClick once the key price is paid.
    if (BoxTutorialRuns()) {
        Show(priceA, false);
        Show(priceB, false);
        Show(btn_Tutorial, true);
        CommonFunc::ActiveFocusUI(btn_Tutorial.Get(), true);
    }
}

// Each refusal returns before anything is charged and leaves this popup open, so the player can
// choose again.
void UIPopup_ShopItemInfo::Buy_OnClick(int priceType) {
    const ShopTableData* row = shopTableData;
    if (!row) return;
    UserDataManager* ud = UserDataManager::instance();
    const PriceType type = static_cast<PriceType>(priceType);
    if (type == PriceType::Gem) {
        // A balance equal to the price is enough: with Price_A at 300, 299 gems bring up the
        // notice and 300 go on to the draw.
        if (ud->Gem() < row->Price_A) {
            if (UIGlobal* bar = UIGlobal::instance()) bar->ShowGemNotEnough();
            return;
        }
    } else if (type == PriceType::Key) {
        if (ud->Key() < row->Price_B) {
            // A shortage of keys is only logged, while a shortage of gems shows a notice on
            // screen.
            engine::Log::Info("not enough keys : {} / {}", ud->Key(), row->Price_B);
            return;
        }
    } else {
        // Other currencies end here, which is why the plain else after the draw can take keys
        // without testing the type again.
        return;
    }
    // The price is taken only once a soldier came out: a box that cannot be drawn shows its
    // notice on the result screen and costs nothing.
    if (UIPopup_ShopItemGet::Open(row) < 0) return;
    if (type == PriceType::Gem) {
        ud->UseGem(row->Price_A);
    } else {
        ud->UseKey(row->Price_B);
        // Only a key payment can complete the tutorial step; a gem payment never reaches this
        // test.
        if (BoxTutorialRuns()) {
            ud->SetTutorial(TutorialType::ShopBoxOpen);
            Show(btn_Tutorial, false);
            CommonFunc::ActiveFocusUI(btn_Tutorial.Get(), false);
        }
    }
    // Stage and quest may each be missing, and then the purchase simply counts for no quest.
    // Otherwise one box adds 1, and only to a quest that asks for soldier boxes.
    Stage* stage = StageManager::IsInstance() ? StageManager::instance()->CurrentStage() : nullptr;
    if (const QuestData* q = stage ? stage->questCurrentData : nullptr)
        if (q->QuestType == QuestType::GetItem && q->QuestGoalType == QuestGoalType::SoldierBox) stage->CheckQuest(1, true);
    // Comes after the payment, so the shop refreshes with the new balances.
    if (UIPopup_Shop::GetActive()) UIPopup_Shop::GetInst()->Refresh();
    SetActive(false);
}

void UIPopup_ShopItemInfo::Close_OnClick() { SetActive(false); }

}  // namespace game
