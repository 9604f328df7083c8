/*
 * Draws the market screen from the save and turns taps on its offers into gold. Start and Refresh
 * both run Initialize, which picks the build page or the market page by whether the market is
 * built, then redraws the offers against the oil held. The three sell buttons all end in Sell,
 * which checks the cargo again, reports the sale to the current quest, pays the gold and takes the
 * oil. Labels and payout both use GoldFor, so the amount shown and the amount paid follow the same
 * rounding.
 */
#include "game/ui/UIPopup_Market.h"

#include "engine/scene/EnumNames.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/data/BuildData.h"
#include "game/data/QuestData.h"
#include "game/play/GamePlayManager.h"
#include "game/save/UserDataManager.h"
#include "game/stage/BuildPurchase.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/ButtonWire.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIPlay.h"

#include <cmath>

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
void Write(const engine::Ref<engine::ui::Text>& t, std::string_view pattern, int value) {
    if (engine::ui::Text* x = t.Get()) x->SetText(engine::ui::Text::Format(pattern, value));
}
}  // namespace

void UIPopup_Market::Reflect(engine::Fields<UIPopup_Market>& f) {
    f("build", &UIPopup_Market::build)("market", &UIPopup_Market::market)(
        "text_SellOilCount_A", &UIPopup_Market::text_SellOilCount_A)(
        "text_SellOilCount_A_Dis", &UIPopup_Market::text_SellOilCount_A_Dis)(
        "text_GetGoldCount_A", &UIPopup_Market::text_GetGoldCount_A)(
        "text_SellOilCount_B", &UIPopup_Market::text_SellOilCount_B)(
        "text_SellOilCount_B_Dis", &UIPopup_Market::text_SellOilCount_B_Dis)(
        "text_GetGoldCount_B", &UIPopup_Market::text_GetGoldCount_B)(
        "text_GetGoldCount_All", &UIPopup_Market::text_GetGoldCount_All)("btn_Sell_A", &UIPopup_Market::btn_Sell_A)(
        "btn_Sell_A_Dis", &UIPopup_Market::btn_Sell_A_Dis)("btn_Sell_B", &UIPopup_Market::btn_Sell_B)(
        "btn_Sell_B_Dis", &UIPopup_Market::btn_Sell_B_Dis)("btn_Sell_All", &UIPopup_Market::btn_Sell_All)(
        "btn_Sell_All_Dis", &UIPopup_Market::btn_Sell_All_Dis)("btn_Build", &UIPopup_Market::btn_Build)(
        "btn_Close", &UIPopup_Market::btn_Close)("sellCountA", &UIPopup_Market::sellCountA)(
        "sellCountB", &UIPopup_Market::sellCountB)("text_BuildPrice", &UIPopup_Market::text_BuildPrice);
}

int UIPopup_Market::GoldFor(int oil) {
    // Without a GamePlayManager one oil is worth one gold.
    const float g = GamePlayManager::IsInstance() ? GamePlayManager::instance()->OilSellGoldAmount() : 1.f;
    // The cut is made once on the whole sale, not per oil. At 0.25 gold per oil, 10 oil gives 2.5
    // and pays 2, and 30 gives 7.5 and pays 7, while 40 sold at once pays 10.
    return static_cast<int>(std::trunc(g * static_cast<float>(oil)));
}

void UIPopup_Market::Awake() {
    WireButton(this, btn_Sell_A.Get(), &UIPopup_Market::SellA_OnClick);
    WireButton(this, btn_Sell_B.Get(), &UIPopup_Market::SellB_OnClick);
    WireButton(this, btn_Sell_All.Get(), &UIPopup_Market::SellAll_OnClick);
    WireButton(this, btn_Build.Get(), &UIPopup_Market::Build_OnClick);
    WireButton(this, btn_Close.Get(), &UIPopup_Market::Close_OnClick);
}

void UIPopup_Market::Start() { Initialize(); }

void UIPopup_Market::OnEnable() {
    SingleInstancePopup::OnEnable();
    // Opening and closing must stay paired under the same name, so OnDisable clears what is set
    // here.
    StageManager::SetScreenOpen(kObjectName, true);
}

void UIPopup_Market::OnDisable() {
    StageManager::SetScreenOpen(kObjectName, false);
    SingleInstancePopup::OnDisable();
}

void UIPopup_Market::Refresh() { Initialize(); }

void UIPopup_Market::Initialize() {
    // Everything is hidden first and then switched on selectively, so a repeated call leaves no
    // face or page over from the previous state.
    Show(build, false);
    Show(market, false);
    for (auto* b : {&btn_Sell_A, &btn_Sell_A_Dis, &btn_Sell_B, &btn_Sell_B_Dis, &btn_Sell_All, &btn_Sell_All_Dis}) Show(*b, false);
    // The building is looked up by the text of its enumerator, so renaming BuildType::Market would
    // change the key.
    if (UserDataManager::instance()->IsBuildingData(engine::EnumName(BuildType::Market))) {
        Show(market, true);
    } else {
        Show(build, true);
        SetBuildInfo();
    }
    const int oil = UserDataManager::instance()->Oil();
    Write(text_GetGoldCount_A, "x{0}", GoldFor(sellCountA));
    Write(text_SellOilCount_A, "{0}", sellCountA);
    Write(text_SellOilCount_A_Dis, "{0}", sellCountA);
    Write(text_GetGoldCount_B, "x{0}", GoldFor(sellCountB));
    Write(text_SellOilCount_B, "{0}", sellCountB);
    Write(text_SellOilCount_B_Dis, "{0}", sellCountB);
    Write(text_GetGoldCount_All, "x{0}", GoldFor(oil));
    // Each offer gets exactly one of its two faces. With 20 oil and the default counts, A (10) is
    // live and B (30) is disabled; holding exactly 10 still allows A.
    Show(oil < sellCountA ? btn_Sell_A_Dis : btn_Sell_A, true);
    Show(oil < sellCountB ? btn_Sell_B_Dis : btn_Sell_B, true);
    Show(oil <= 0 ? btn_Sell_All_Dis : btn_Sell_All, true);
}

void UIPopup_Market::SetBuildInfo() {
    buildData = BuildPurchase::Row(BuildType::Market);
    // Without a row for the market the price label keeps its former text.
    if (buildData) Write(text_BuildPrice, "{0}", buildData->Price);
}

void UIPopup_Market::SellA_OnClick() { Sell(sellCountA, btn_Sell_A.Get(), false); }
void UIPopup_Market::SellB_OnClick() { Sell(sellCountB, btn_Sell_B.Get(), false); }
// The amount is read at the tap, not when the screen was drawn, so oil gained or spent in between
// is counted.
void UIPopup_Market::SellAll_OnClick() { Sell(UserDataManager::instance()->Oil(), btn_Sell_All.Get(), true); }

void UIPopup_Market::Sell(int count, engine::GameObject* pressed, bool allOffer) {
    // The disabled face stands in for an offer the cargo cannot cover; a tap that still
    // reaches here (the face changed in the same frame) sells nothing.
    if (count <= 0 || UserDataManager::instance()->Oil() < count) return;
    const int gold = GoldFor(count);
    Stage* stage = StageManager::instance()->CurrentStage();
    if (const QuestData* q = stage ? stage->questCurrentData : nullptr) {
        // At most one report goes out per sale, in the unit of the quest's goal. Selling 10 oil at
        // 1.5 gold reports 15 to a quest for collecting gold, or 10 to a quest for selling oil.
        if (q->QuestType == QuestType::GetItem && q->QuestGoalType == QuestGoalType::Gold)
            stage->CheckQuest(gold, true);
        else if (q->QuestGoalType == QuestGoalType::Oil && (allOffer ? q->QuestType != QuestType::GetItem
                                                                      : q->QuestType == QuestType::SellItem))
            stage->CheckQuest(count, true);
    }
    const engine::Vec3 at = pressed ? pressed->transform()->position() : transform()->position();
    // The gold goes through the bar, together with the position of the pressed button, when there
    // is one; otherwise it is added to the save directly.
    if (UIGlobal* bar = UIGlobal::instance())
        bar->GetDropItem(ItemType::Gold, gold, at, true);
    else
        UserDataManager::instance()->AddGold(gold, false);
    UserDataManager::instance()->UseOil(count, 0);
}

void UIPopup_Market::Build_OnClick() { BuildPurchase::Buy(BuildType::Market, build.Get()); }

void UIPopup_Market::Close_OnClick() {
    // Camera and HUD are both optional; the popup closes without them too.
    if (CameraController* cam = CameraController::instance()) cam->OnEnterBuild(false);
    if (UIPlay* hud = UIPlay::instance()) hud->SetOnOffTargetIndicator();
    SetActive(false);
}

}  // namespace game
