/*
 * Shows an enemy's level, health, drop preview and respawn countdown. InitInfo loads the data and
 * calls Init for the living view; OnDie switches to the down view and may scatter the drops. The
 * widget keeps its own health value and remaining time, so its owner must pass changes in.
 */
#include "game/enemy/UIEnemyInfo.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/CommonFunc.h"
#include "game/core/ResourcesManager.h"
#include "game/stage/EnemyDropScatter.h"

#include <algorithm>
#include <cmath>

namespace game {

void UIEnemyInfo::Reflect(engine::Fields<UIEnemyInfo>& f) {
    f("info", &UIEnemyInfo::info)("level", &UIEnemyInfo::level)("lvText", &UIEnemyInfo::lvText)("hp", &UIEnemyInfo::hp)(
        "respawnTime", &UIEnemyInfo::respawnTime)("dropItem", &UIEnemyInfo::dropItem)("dropItems", &UIEnemyInfo::dropItems)(
        "dropItemIcons", &UIEnemyInfo::dropItemIcons)("dropItemTexts", &UIEnemyInfo::dropItemTexts);
}

namespace {
// Parts left unset are skipped, so a widget may lack some of them.
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.Get()) o->SetActive(on);
}
template <class C>
void ShowComponent(const engine::Ref<C>& c, bool on) {
    if (C* x = c.Get()) x->gameObject()->SetActive(on);
}
}  // namespace

void UIEnemyInfo::InitInfo(engine::Transform* owner, int lv, const AbilityInfo& ability, const std::vector<DropItemInfo>* drops,
                           int holdTime) {
    enemyTr.Reset(owner);
    if (engine::ui::Slider* s = hp.Get()) {
        s->maxValue = ability.maxHp;
        s->SetValue(ability.maxHp);
    }
    if (engine::ui::Text* t = lvText.Get()) t->SetText(engine::ui::Text::Format("{0}", lv));
    dropItemHoldTime = holdTime;
    remainRespawnTime = ability.respawnTime;
    // A null list and an empty one differ: null keeps the whole preview hidden, while an empty
    // list shows it with every slot off.
    hasDropList = drops != nullptr;
    dropItemInfos = drops ? *drops : std::vector<DropItemInfo>{};
    // Must run before the preview is filled, because Init hides dropItem and the last line here
    // shows it again.
    Init();
    if (!hasDropList) return;
    for (auto& slot : dropItems) Show(slot, false);
    const ResourcesManager* rm = ResourcesManager::IsInstance() ? ResourcesManager::instance() : nullptr;
    // Slots keep the list's positions: with the second of three entries None, slots 0 and 2 show
    // and slot 1 stays off. Entries beyond the slots are not previewed but remain in dropItemInfos
    // for OnDie.
    for (size_t i = 0; i < dropItemInfos.size() && i < dropItems.size(); ++i) {
        const DropItemInfo& d = dropItemInfos[i];
        if (d.ItemType == ItemType::None) continue;
        if (i < dropItemIcons.size() && dropItemIcons[i] && rm) dropItemIcons[i]->SetSprite(rm->GetItemDropIcon(d.ItemType));
        if (i < dropItemTexts.size() && dropItemTexts[i]) dropItemTexts[i]->SetText(engine::ui::Text::Format("{0}", d.DropAmount));
        Show(dropItems[i], true);
    }
    Show(dropItem, true);
}

void UIEnemyInfo::Init() {
    RespawnTimeOnOff(false);
    ShowComponent(hp, true);
    ShowComponent(lvText, true);
    Show(level, true);
    Show(info, true);
    Show(dropItem, false);
}

// Switches only `info`. The owners test the widget's own object before placing it, so they can
// turn `info` on again later.
void UIEnemyInfo::ActiveOnOff(bool on) { Show(info, on); }

void UIEnemyInfo::SetHP(float damage) {
    // Stops at zero: 30 health less 50 damage gives 0.
    if (engine::ui::Slider* s = hp.Get()) s->SetValue(std::max(0.f, s->value() - damage));
}

void UIEnemyInfo::SetRecoveryHP(float recovery) {
    // Stops at the maximum: 95 plus 10 on a bar of 100 gives 100.
    if (engine::ui::Slider* s = hp.Get()) s->SetValue(std::min(s->maxValue, s->value() + recovery));
}

std::string UIEnemyInfo::FormatRespawnTime(float time) { return CommonFunc::SecondsText(time); }

void UIEnemyInfo::SetRespawnTime(float time) {
    if (engine::ui::Text* t = respawnTime.Get()) t->SetText(FormatRespawnTime(time));
}

void UIEnemyInfo::RespawnTimeOnOff(bool on) { ShowComponent(respawnTime, on); }

void UIEnemyInfo::InfoOnOff(bool on) {
    Show(dropItem, on);
    ShowComponent(hp, on);
    ShowComponent(lvText, on);
    Show(level, on);
}

void UIEnemyInfo::OnDie(bool isDropItem) {
    Show(dropItem, false);
    ShowComponent(hp, false);
    ShowComponent(lvText, false);
    Show(level, false);
    // Needs the drop list from InitInfo; an owner that passed null gets the countdown but no
    // scatter.
    if (isDropItem && !dropItemInfos.empty()) {
        engine::Transform* owner = enemyTr.Get();
        StartCoroutine(EnemyDropScatter::Scatter(engine::Ref<engine::Transform>(owner), dropItemInfos, dropItemHoldTime,
                                                 owner ? owner->gameObject()->name() : std::string("enemy")));
    }
    // Reads remainRespawnTime, so the owner sets that field before calling OnDie.
    SetRespawnTime(remainRespawnTime);
    RespawnTimeOnOff(true);
}

}  // namespace game
