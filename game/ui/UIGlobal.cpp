/*
 * Shows the gold, oil and gem counters, flies pooled icons towards them and puts up timed notices.
 * Balances live in UserDataManager and are read again at each refresh, while the oil capacity is
 * held in cargoMaxCount, set by InitUI and later replaced by SetCargoMaxCount. GetDropItem credits
 * the balance first, then DropItem takes icons from dropItemList, and ReturnDropItem puts them
 * back. Taps on the three currency icons add currency in debug mode; otherwise they advance a tap
 * sequence, kept in GameManager, that turns debug mode on.
 */
#include "game/ui/UIGlobal.h"

#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/data/FactoryUpgradeData.h"
#include "game/data/TableDataManager.h"
#include "game/play/Player.h"
#include "game/play/PlayerInfo.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_BottomMenu.h"
#include "game/ui/UI_DropItem.h"
#include "game/ui/tween/RollingNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game {

namespace {
// An unset reference is skipped, so callers need not check which objects the layout provides.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
    if (engine::ui::Text* x = t.Get()) x->SetText(s);
}
RollingNumber* RollerOf(const engine::Ref<engine::ui::Text>& t) {
    engine::ui::Text* x = t.Get();
    return x ? x->GetComponent<RollingNumber>() : nullptr;
}
// The whole number a counter shows now (the part before any "/").
int Displayed(const engine::Ref<engine::ui::Text>& t) {
    engine::ui::Text* x = t.Get();
    // Without a "/" find gives npos and substr keeps the whole text. "120/300" and "120" both give
    // 120; text that does not start with a number gives 0.
    return x ? std::atoi(x->text.substr(0, x->text.find('/')).c_str()) : 0;
}
}  // namespace

void UIGlobal::Reflect(engine::Fields<UIGlobal>& f) {
    f("dropItem", &UIGlobal::dropItem)("goldIcon", &UIGlobal::goldIcon)("oilIcon", &UIGlobal::oilIcon)(
        "gemIcon", &UIGlobal::gemIcon)("text_GemAmount", &UIGlobal::text_GemAmount)("text_GoldAmount", &UIGlobal::text_GoldAmount)(
        "text_OilAmount", &UIGlobal::text_OilAmount)("text_OilMaxAmount", &UIGlobal::text_OilMaxAmount)(
        "dropItemBase", &UIGlobal::dropItemBase)("gemNotEnough", &UIGlobal::gemNotEnough)(
        "goldNotEnough", &UIGlobal::goldNotEnough)("cargoFull", &UIGlobal::cargoFull)("oilNotEnough", &UIGlobal::oilNotEnough)(
        "notifyAdsFail", &UIGlobal::notifyAdsFail)("notifyInternetFail", &UIGlobal::notifyInternetFail)(
        "notifyNotEnoughGold", &UIGlobal::notifyNotEnoughGold)("debugUI", &UIGlobal::debugUI)(
        "ui_AdsInterLoading", &UIGlobal::ui_AdsInterLoading)("btn_InterLoadingOff", &UIGlobal::btn_InterLoadingOff)("ui_BottomMenu", &UIGlobal::ui_BottomMenu);
}

// Prefers the instance UIManager holds and searches the scene only when there is none. The result
// can be null, so callers must check it.
UIGlobal* UIGlobal::instance() {
    if (UIManager::IsInstance())
        if (UIGlobal* g = UIManager::instance()->GetGlobalUI()) return g;
    engine::Scene* s = engine::Scene::Current();
    return s ? s->FindObjectOfType<UIGlobal>(true) : nullptr;
}

void UIGlobal::Awake() {
    Show(debugUI, false);
    WireTap(oilIcon.Get(), &UIGlobal::OnOilIcon);
    WireTap(goldIcon.Get(), &UIGlobal::OnGoldIcon);
    WireTap(gemIcon.Get(), &UIGlobal::OnGemIcon);
    WireTap(btn_InterLoadingOff.Get(), &UIGlobal::InterLoadingOff_OnClick);
}

void UIGlobal::WireTap(engine::GameObject* icon, void (UIGlobal::*handler)()) {
    auto* b = icon ? icon->GetComponent<engine::ui::Button>() : nullptr;
    if (!b) return;
    // The listener holds a Ref instead of a bare this, because the button may outlive this
    // component; a tap then finds null and does nothing.
    b->AddListener([self = engine::Ref<UIGlobal>(this), handler] {
        if (UIGlobal* g = self.Get()) (g->*handler)();
    });
}

// ------------------------------------------------------------------------------- counters

void UIGlobal::InitUI(bool clear) {
    const int level = UserDataManager::instance()->GetFactoryDataLevel(FactoryUpgradeType::Cargo);
    // The capacity has to be settled before RefreshOil, which prints it and compares against it. A
    // fraction is cut off, so 120.9 becomes 120, and a missing row leaves the former capacity in
    // place.
    if (const FactoryUpgradeData* row = TableDataManager::instance()->GetFactoryUpgradeData(FactoryUpgradeType::Cargo, level))
        cargoMaxCount = static_cast<int>(std::trunc(row->Ability));
    else
        engine::Log::Info("factoryUpgradeData is Null !!! Cargo {}", level);
    RefreshGold();
    RefreshOil();
    RefreshGem();
    if (clear) gameObject()->SetActive(false);
}

void UIGlobal::RefreshGold() { SetText(text_GoldAmount, engine::ui::Text::Format("{0}", UserDataManager::instance()->Gold())); }
void UIGlobal::RefreshGem() { SetText(text_GemAmount, engine::ui::Text::Format("{0}", UserDataManager::instance()->Gem())); }

void UIGlobal::RefreshOil() {
    const int oil = UserDataManager::instance()->Oil();
    const std::string s = engine::ui::Text::Format("{0}/{1}", oil, cargoMaxCount);
    // Both texts get the same string although one is hidden, so whichever ChooseOilText shows is
    // already up to date.
    SetText(text_OilAmount, s);
    SetText(text_OilMaxAmount, s);
    ChooseOilText(oil);
}

// The plain counter while the cargo has room, the full-cargo styling once it has none.
void UIGlobal::ChooseOilText(int oil) {
    // The two conditions are opposites, so one text shows at a time. With a capacity of 50, an
    // amount of 49 shows the plain text and 50 the full one.
    if (engine::ui::Text* t = text_OilAmount.Get()) t->gameObject()->SetActive(oil < cargoMaxCount);
    if (engine::ui::Text* t = text_OilMaxAmount.Get()) t->gameObject()->SetActive(oil >= cargoMaxCount);
}

// The argument is ignored: the roll runs from the number on screen to the stored balance, so it
// ends on the true value whatever the caller passes. A text without a RollingNumber is simply
// rewritten.
void UIGlobal::RefreshGold_Rolling(int) {
    if (RollingNumber* r = RollerOf(text_GoldAmount)) r->PlayToTime(Displayed(text_GoldAmount), UserDataManager::instance()->Gold(), 0);
    else RefreshGold();
}

void UIGlobal::RefreshGem_Rolling(int) {
    if (RollingNumber* r = RollerOf(text_GemAmount)) r->PlayToTime(Displayed(text_GemAmount), UserDataManager::instance()->Gem(), 0);
    else RefreshGem();
}

void UIGlobal::RefreshOil_Rolling(int) {
    RollingNumber* r = RollerOf(text_OilAmount);
    // RefreshOil serves only as the fallback. Called before a roll, it would overwrite the
    // displayed number that the roll starts from.
    if (!r) {
        RefreshOil();
        return;
    }
    const int oil = UserDataManager::instance()->Oil();
    // The styling is chosen from the final amount, so it switches at once and does not wait for
    // the roll to end.
    ChooseOilText(oil);
    r->PlayToTime(Displayed(text_OilAmount), oil, cargoMaxCount);
    SetText(text_OilMaxAmount, engine::ui::Text::Format("{0}/{1}", oil, cargoMaxCount));
}

void UIGlobal::SetCargoMaxCount() {
    StageManager* sm = StageManager::IsInstance() ? StageManager::instance() : nullptr;
    Stage* stage = sm ? sm->CurrentStage() : nullptr;
    Player* p = stage ? stage->GetPlayer() : nullptr;
    // Without a player the previous capacity and the texts stay as they are.
    if (!p || !p->playerInfo) {
        engine::Log::Info("player null !!!");
        return;
    }
    float bonus = 0;
    if (auto it = stage->soldierAbilityInfo.find(SoldierAbilityType::Cargo); it != stage->soldierAbilityInfo.end()) bonus = it->second;
    // The soldiers' bonus is truncated before it is added: a cargo of 50 with a bonus of 7.9 gives
    // 57. With no Cargo entry the bonus is 0.
    cargoMaxCount = p->playerInfo->abilityInfo.cargo + static_cast<int>(std::trunc(bonus));
    RefreshOil();
}

// --------------------------------------------------------------------------- flying icons

void UIGlobal::LoadItem() {
    // The old icons are destroyed before the list is cleared and refilled, so the new pool holds
    // no references to them.
    if (engine::GameObject* base = dropItemBase.Get())
        for (engine::Transform* ch : base->transform()->children()) engine::Destroy(ch->gameObject());
    dropItemList.clear();
    for (int i = 0; i < kDropItemPoolSize; ++i) CreateDropItem();
}

// Adds one hidden, initialized icon to the end of the pool, or nothing if the template or its
// component is missing. Callers must therefore check the pool again afterwards.
void UIGlobal::CreateDropItem() {
    engine::GameObject* base = dropItemBase.Get();
    engine::GameObject* go = engine::Instantiate(dropItem, engine::InstantiateOptions::Under(base ? base->transform() : nullptr));
    if (!go) {
        engine::Log::Info("dropItem is Null !!!");
        return;
    }
    go->transform()->SetLocalScale(engine::Vec3(1));
    UI_DropItem* item = go->GetComponent<UI_DropItem>();
    if (!item) {
        engine::Log::Info("UI_DropItem is Null !!! {}", dropItem.path);
        // Without this the unusable instance would stay in the scene with no pool entry pointing
        // to it.
        engine::Destroy(go);
        return;
    }
    item->Initialize(UIManager::IsInstance() ? UIManager::instance()->Canvas() : nullptr);
    go->SetActive(false);
    dropItemList.emplace_back(item);
}

int UIGlobal::FlyingIconCount(int amount) {
    // One icon per unit up to 10, then 10 until the amount passes 30, after which each full 30
    // adds one: 7 gives 7, 30 gives 10, 31 gives 11 and 300 gives 20. The count never exceeds a
    // positive amount, so each share is at least 1.
    if (amount <= 0) return 0;
    const int extra = amount <= 30 ? 0 : amount / 30;
    return extra + std::min(amount, 10);
}

void UIGlobal::GetDropItem(ItemType itemType, int amount, const engine::Vec3& pos, bool isUI) {
    UserDataManager* ud = UserDataManager::instance();
    // The whole amount is credited here, before an icon flies, so the balance does not depend on
    // an icon being available or arriving. Other item types credit nothing but still get icons.
    switch (itemType) {
        case ItemType::Gem: ud->AddGem(amount, false); break;
        case ItemType::Oil: ud->AddOil(amount, false); break;
        case ItemType::Gold: ud->AddGold(amount, false); break;
        default: break;
    }
    const int count = FlyingIconCount(amount);
    // Besides skipping the animation, this keeps the division below from dividing by zero.
    if (count == 0) return;
    // Integer division leaves a remainder. An amount of 95 flies 13 icons with a share of 7, and
    // the first carries 95 - 7 * 12 = 11, so the parts add up to 95.
    const int share = amount / count;
    for (int i = 0; i < count; ++i) {
        const float rx = engine::Random::Range(-1.f, 1.f);
        const float ry = engine::Random::Range(-1.f, 1.f);
        // The first icon carries what the even shares leave over.
        const int part = i == 0 ? amount - share * (count - 1) : share;
        DropItem(itemType, pos, pos + engine::Vec3(rx, ry, 0), part, i, isUI, amount);
    }
}

void UIGlobal::DropItem(ItemType itemType, const engine::Vec3& startPosition_01, const engine::Vec3& startPosition_02, int addGold,
                        int index, bool isUI, int addAllValue) {
    // Icons destroyed with their base (a new LoadItem) are no longer in the pool.
    dropItemList.erase(std::remove_if(dropItemList.begin(), dropItemList.end(), [](auto& r) { return !r; }), dropItemList.end());
    // An empty pool grows by one icon, so a burst larger than the pool still gets its icons. If
    // creation fails, this icon is skipped.
    if (dropItemList.empty()) CreateDropItem();
    if (dropItemList.empty()) return;
    // The front entry is alive, because dead references were removed just above.
    UI_DropItem* item = dropItemList.front().Get();
    engine::Vec3 end(0);
    const engine::Ref<engine::GameObject>* icon = itemType == ItemType::Gem    ? &gemIcon
                                                  : itemType == ItemType::Oil  ? &oilIcon
                                                  : itemType == ItemType::Gold ? &goldIcon
                                                                               : nullptr;
    // A type without a counter, or a counter icon that is not set, leaves the flight's end at the
    // origin.
    if (icon && icon->Get()) end = (*icon)->transform()->position();
    item->Show(itemType, startPosition_01, startPosition_02, end, addGold, index, isUI, addAllValue);
    // Taken out so that no other drop can use the icon while it flies. ReturnDropItem appends it
    // at the back, so icons are reused in turn.
    dropItemList.erase(dropItemList.begin());
}

// Call this once per flight: nothing looks for duplicates, and an icon listed twice could be
// handed to two drops at once.
void UIGlobal::ReturnDropItem(UI_DropItem* item) {
    if (!item) return;
    item->gameObject()->SetActive(false);
    dropItemList.emplace_back(item);
}

// ------------------------------------------------------------------------ notices, covers

void UIGlobal::ShowFor(engine::GameObject* notice, float seconds) {
    if (!notice) return;
    notice->SetActive(true);
    // The timer holds a Ref, so a notice destroyed before the delay ends is skipped.
    GameManager::instance()->Delay(seconds, [n = engine::Ref<engine::GameObject>(notice)] {
        if (engine::GameObject* g = n.Get()) g->SetActive(false);
    });
}

// These four show once: a second call while the notice is up changes nothing.
void UIGlobal::ShowGoldNotEnough() {
    // Ignoring calls while the notice is up leaves one timer running for it, so an earlier timer
    // cannot cut a later showing short.
    if (goldNotEnough && !goldNotEnough->activeSelf()) ShowFor(goldNotEnough.Get(), 2);
}
void UIGlobal::ShowGemNotEnough() {
    if (gemNotEnough && !gemNotEnough->activeSelf()) ShowFor(gemNotEnough.Get(), 2);
}
void UIGlobal::ShowCargoFull() {
    if (cargoFull && !cargoFull->activeSelf()) ShowFor(cargoFull.Get(), 2);
}
void UIGlobal::ShowOilNotEnough() {
    if (oilNotEnough && !oilNotEnough->activeSelf()) ShowFor(oilNotEnough.Get(), 2);
}

// These three show again on every call, each with its own hiding.
void UIGlobal::ShowAdsFail() { ShowFor(notifyAdsFail.Get(), 2.5f); }
// Repeated calls do not extend the time: shown at 0 s and again at 2 s, the notice is hidden at
// 2.5 s by the first timer.
void UIGlobal::ShowInternetFail() { ShowFor(notifyInternetFail.Get(), 2.5f); }
void UIGlobal::ShowNotEnoughGold() { ShowFor(notifyNotEnoughGold.Get(), 2.5f); }

void UIGlobal::ShowInterLoading(bool show) { Show(ui_AdsInterLoading, show); }

void UIGlobal::InterLoadingOff_OnClick() {
    // Game time runs at normal speed again only on this path; ShowInterLoading(false) hides the
    // cover and leaves the time scale alone.
    engine::Time::SetTimeScale(1);
    Show(ui_AdsInterLoading, false);
}

// ------------------------------------------------------------------------------ icon taps

int UIGlobal::DebugTapCount() { return engine::Settings::GetInt("debug_tap_count", 5); }

void UIGlobal::OnOilIcon() {
    GameManager* gm = GameManager::instance();
    if (gm->DebugMode) {
        UserDataManager::instance()->AddOil(5, true);
        return;
    }
    // First step of the sequence: with the default setting, five oil taps, one gold tap and one
    // gem tap turn debug mode on.
    gm->debugTouchCount_A += 1;
}

void UIGlobal::OnGoldIcon() {
    GameManager* gm = GameManager::instance();
    if (gm->DebugMode) {
        UserDataManager::instance()->AddGold(50, true);
        return;
    }
    // The count must match exactly. With 5 required, a sixth oil tap makes the gold tap reset the
    // count to 0, and the sequence starts over.
    if (gm->debugTouchCount_A == DebugTapCount()) gm->debugTouchCount_B = 1;
    else gm->debugTouchCount_A = 0;
}

void UIGlobal::OnGemIcon() {
    GameManager* gm = GameManager::instance();
    if (gm->DebugMode) {
        UserDataManager::instance()->AddGem(10, true);
        return;
    }
    // A gem tap before the gold step has succeeded clears both counters.
    if (gm->debugTouchCount_B != 1) {
        gm->debugTouchCount_A = 0;
        gm->debugTouchCount_B = 0;
        return;
    }
    // Both counters are cleared before debug mode goes on, so a later sequence has to start from
    // the first oil tap.
    gm->debugTouchCount_A = 0;
    gm->debugTouchCount_B = 0;
    gm->DebugOn();
}

}  // namespace game
