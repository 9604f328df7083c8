/*
 * Fills one upgrade row from the upgrade table and the saved game, and buys the next level when
 * its button is pressed. InitInfo looks up the rows for the current and the following level and
 * keeps pointers to them; Upgrade_OnClick later charges from the second, so a row must be filled
 * before it can sell. A purchase changes the saved game at once, and a short delay later the open
 * factory screen refills its rows through InitInfo, which also lifts the one-purchase latch.
 */
#include "game/progression/UIListItem_Factory.h"

#include "engine/scene/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/data/TableDataManager.h"
#include "game/play/Player.h"
#include "game/progression/BuildingScreen.h"
#include "game/ui/ButtonWire.h"
#include "game/progression/UIPopup_Factory.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/ui/UIGlobal.h"

#include <fmt/format.h>

#include <cmath>

namespace game {

namespace {

// Keeps two decimals, halves going away from zero: 0.375 becomes 37.5, then 38, then 0.38.
float Round2(float v) { return std::round(v * 100.f) / 100.f; }
// Prints the shortest decimal that reads back as the same float, which is why fractional values
// are rounded before they come here.
std::string Number(float v) { return fmt::format("{}", v); }

void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
    if (engine::ui::Text* text = t.Get()) text->SetText(s);
}
using BuildingScreen::Show;

}  // namespace

// The keys are plain strings and do not follow when a member is renamed. Fields not listed, such
// as the level, the table pointers and the click latch, are run-time state that InitInfo sets.
void UIListItem_Factory::Reflect(engine::Fields<UIListItem_Factory>& f) {
    f("image_Icons", &UIListItem_Factory::image_Icons)("text_Level", &UIListItem_Factory::text_Level)(
        "text_Desc", &UIListItem_Factory::text_Desc)("text_CurrentAbility", &UIListItem_Factory::text_CurrentAbility)(
        "text_NextAddAbility", &UIListItem_Factory::text_NextAddAbility)(
        "text_UpgradePrice", &UIListItem_Factory::text_UpgradePrice)(
        "text_UpgradePrice_Dis", &UIListItem_Factory::text_UpgradePrice_Dis)("btn_Upgrade", &UIListItem_Factory::btn_Upgrade)(
        "btn_Upgrade_Dis", &UIListItem_Factory::btn_Upgrade_Dis)("image_Next", &UIListItem_Factory::image_Next);
}

void UIListItem_Factory::Awake() {
    WireButton(this, btn_Upgrade.Get(), &UIListItem_Factory::Upgrade_OnClick);
    WireButton(this, btn_Upgrade_Dis.Get(), &UIListItem_Factory::UpgradeDis_OnClick);
}

// Gives 0 without a stage, for a type no soldier ability maps to, and for an ability the stage has
// no entry for, so callers can apply the result without checking.
float UIListItem_Factory::SoldierBonus(FactoryUpgradeType type) {
    const Stage* stage = BuildingScreen::CurrentStage();
    if (!stage) return 0;
    SoldierAbilityType ability = SoldierAbilityType::None;
    switch (type) {
        case FactoryUpgradeType::Hp: ability = SoldierAbilityType::Hp; break;
        case FactoryUpgradeType::Damage: ability = SoldierAbilityType::Attack; break;
        case FactoryUpgradeType::FireSpeed: ability = SoldierAbilityType::AttackSpeed; break;
        case FactoryUpgradeType::Cargo: ability = SoldierAbilityType::Cargo; break;
        case FactoryUpgradeType::Speed: ability = SoldierAbilityType::Speed; break;
        default: return 0;
    }
    auto it = stage->SoldierAbilityInfo().find(ability);
    return it == stage->SoldierAbilityInfo().end() ? 0 : it->second;
}

// With an interval of 0.5 and a bonus of 0.125 the row shows 0.38. Types other than fire interval
// and speed are added and printed unrounded, so 100 with a bonus of 20 shows 120.
std::string UIListItem_Factory::CurrentAbilityText(FactoryUpgradeType type, float ability, float bonus) {
    // The fire interval shrinks with the bonus: a lower value fires faster.
    if (type == FactoryUpgradeType::FireSpeed) return Number(Round2(ability - bonus));
    if (type == FactoryUpgradeType::Speed) return Number(Round2(ability + bonus));
    return Number(ability + bonus);
}

// The fire interval is subtracted the other way round so that a falling value gives a positive
// number behind the minus sign: 0.5 to 0.45 shows -0.05. The soldier bonus is left out because it
// is the same on both levels and cancels.
std::string UIListItem_Factory::NextAddAbilityText(FactoryUpgradeType type, float current, float next) {
    if (type == FactoryUpgradeType::FireSpeed) return "-" + Number(Round2(current - next));
    if (type == FactoryUpgradeType::Speed) return "+" + Number(Round2(next - current));
    return "+" + Number(next - current);
}

// Can run any number of times on the same row: icons and both buttons are hidden first, then each
// branch below sets the visibility of the labels and shows one button, so nothing remains from the
// previous fill.
void UIListItem_Factory::InitInfo(FactoryUpgradeType type, int level) {
    for (auto& icon : image_Icons) Show(icon, false);
    Show(btn_Upgrade, false);
    Show(btn_Upgrade_Dis, false);
    _upgradeClick = false;
    upgradeType = type;
    // Icon 0 belongs to the type with value 1. A value of 0 would wrap to the largest size_t,
    // which the size test below also rejects.
    const size_t iconIndex = static_cast<size_t>(type) - 1;
    if (type != FactoryUpgradeType::None && iconIndex < image_Icons.size()) Show(image_Icons[iconIndex], true);
    currentLevel = level;

    const TableDataManager* tables = TableDataManager::instance();
    // Level 3 reads rows 3 and 4. Without tables both pointers are null and the row ends in the
    // branch with nothing to buy.
    currentUpgradeData = tables ? tables->GetFactoryUpgradeData(type, level) : nullptr;
    nextUpgradeData = tables ? tables->GetFactoryUpgradeData(type, level + 1) : nullptr;
    const bool max = tables && tables->IsMaxLevel(type, level);

    SetText(text_Level, std::to_string(level));
    SetText(text_Desc, std::string(engine::EnumName(type)));
    if (currentUpgradeData) SetText(text_CurrentAbility, CurrentAbilityText(type, currentUpgradeData->Ability, SoldierBonus(type)));

    // Null is dealt with here, so the last branch can read nextUpgradeData without a test of its
    // own.
    if (!nextUpgradeData) {
        // A type without rows at all: nothing to buy.
        Show(text_NextAddAbility, true);
        SetText(text_NextAddAbility, "Max");
        Show(image_Next, false);
        Show(text_UpgradePrice, false);
        Show(text_UpgradePrice_Dis, false);
        Show(btn_Upgrade_Dis, true);
    } else if (max) {
        Show(text_NextAddAbility, false);
        Show(text_UpgradePrice_Dis, true);
        SetText(text_UpgradePrice_Dis, "Max");
        Show(image_Next, false);
        Show(text_UpgradePrice, false);
        Show(btn_Upgrade_Dis, true);
    } else {
        Show(text_NextAddAbility, true);
        Show(image_Next, true);
        Show(text_UpgradePrice, true);
        // Both price labels get the same figure, because the gold test further down decides which
        // button appears.
        Show(text_UpgradePrice_Dis, true);
        // With no row for the current level the whole next value counts as the gain: 10 shows as
        // +10 for a type that adds.
        const float current = currentUpgradeData ? currentUpgradeData->Ability : 0;
        SetText(text_NextAddAbility, NextAddAbilityText(type, current, nextUpgradeData->Ability));
        SetText(text_UpgradePrice, std::to_string(nextUpgradeData->Price));
        SetText(text_UpgradePrice_Dis, std::to_string(nextUpgradeData->Price));
        // Gold equal to the price is enough.
        const bool canPay = UserDataManager::instance()->Gold() >= nextUpgradeData->Price;
        Show(canPay ? btn_Upgrade : btn_Upgrade_Dis, true);
    }
}

// Gold is not compared here; the method relies on InitInfo having shown this button only when the
// gold covered the price. The latch drops further presses until the row is refilled.
void UIListItem_Factory::Upgrade_OnClick() {
    if (_upgradeClick || !nextUpgradeData) return;
    _upgradeClick = true;
    // Copied so that each step below works on the same level, whatever happens to the row's
    // pointer meanwhile.
    const FactoryUpgradeData next = *nextUpgradeData;
    // The flag lives on the stage, not on the row, so the first purchase in any row uses it up for
    // all of them.
    if (Stage* stage = BuildingScreen::CurrentStage(); stage && stage->isFirstUpgrade) {
        stage->SendFirstFactoryUpgradeType(next.FactoryUpgradeType);
        stage->isFirstUpgrade = false;
    }
    UserDataManager* ud = UserDataManager::instance();
    ud->SetFactoryUpgrade(next.FactoryUpgradeType);
    ud->UseGold(next.Price);
    ud->AddTankExp(next.Exp, false);
    // The callback captures nothing and looks everything up again, since this row, the screen or
    // the stage may be gone when it runs.
    GameManager::instance()->Delay(0.05f, [] {
        if (UIPopup_Factory::GetActive()) UIPopup_Factory::GetInst()->RefreshRows();
        // The tank takes its new values even when the screen was closed within the delay:
        // a bought level must never go unused until the next revival.
        if (Stage* stage = BuildingScreen::CurrentStage())
            if (Player* p = stage->GetPlayer()) p->SetPlayerInfo();
        BuildingScreen::CheckUpgradeQuest();
    });
}

void UIListItem_Factory::UpgradeDis_OnClick() {
    if (UIGlobal* bar = UIGlobal::instance()) bar->ShowGoldNotEnough();
}

}  // namespace game
