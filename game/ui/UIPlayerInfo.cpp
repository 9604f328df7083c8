/*
 * Writes the player's level, health and countdown straight into the widgets over the tank. The
 * health slider is also the store: damage and recovery read its value, change it and write it
 * back. InitInfo has to run before them, because it sets the maximum that caps recovery. A widget
 * that is not bound turns its setter into a no-op.
 */
#include "game/ui/UIPlayerInfo.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/TableDataManager.h"
#include "game/play/Player.h"
#include "game/save/UserDataManager.h"

#include <algorithm>
#include <string>

namespace game {

void UIPlayerInfo::Reflect(engine::Fields<UIPlayerInfo>& f) {
    f("lvText", &UIPlayerInfo::lvText)("hp", &UIPlayerInfo::hp)("stamina", &UIPlayerInfo::stamina)(
        "resouce", &UIPlayerInfo::resouce)("respawnTime", &UIPlayerInfo::respawnTime);
}

void UIPlayerInfo::Awake() {
    if (engine::ui::Text* t = respawnTime.Get()) t->SetText("");
}

void UIPlayerInfo::InitInfo(Player* player) {
    if (engine::ui::Slider* s = hp.Get(); s && player) {
        // The maximum goes first, so the full value is set against the new range.
        s->maxValue = player->MaxHp();
        s->SetValue(player->MaxHp());
    }
    SetLv();
}

void UIPlayerInfo::SetLv() {
    engine::ui::Text* t = lvText.Get();
    if (!t) return;
    TableDataManager* tables = TableDataManager::instance();
    // The last level is the default and stays when the experience matches no row.
    int level = tables->GetTankLastLevel();
    if (UserDataManager* ud = UserDataManager::instance())
        if (const TankLevelData* row = tables->GetTankLevelData(ud->tankData.exp)) level = row->Level;
    t->SetText("Lv. " + std::to_string(level));
}

void UIPlayerInfo::SetHP(float damage) {
    // Stops at zero: 30 health minus 50 damage gives 0.
    if (engine::ui::Slider* s = hp.Get()) s->SetValue(std::max(s->value() - damage, 0.f));
}

void UIPlayerInfo::SetRecoveryHP(float recovery) {
    // Stops at the maximum: 90 plus 20 with a maximum of 100 gives 100.
    if (engine::ui::Slider* s = hp.Get()) s->SetValue(std::min(s->value() + recovery, s->maxValue));
}

void UIPlayerInfo::SetStamina(float ratio) {
    if (engine::ui::Slider* s = stamina.Get()) s->SetValue(ratio);
}

void UIPlayerInfo::SetResouce(float ratio) {
    if (engine::ui::Slider* s = resouce.Get()) s->SetValue(ratio);
}

void UIPlayerInfo::SetRespawnTime(int time) {
    if (engine::ui::Text* t = respawnTime.Get()) t->SetText(time == 0 ? std::string() : std::to_string(time));
}

float UIPlayerInfo::HpValue() const { return hp ? hp->value() : 0.f; }
float UIPlayerInfo::HpMax() const { return hp ? hp->maxValue : 0.f; }

}  // namespace game
