/*
 * Keeps one icon per granted ability, with a caption that is hidden once no icon is left.
 * AddAbility creates the item, sets its owner, lists it and only then starts it. An item leaves
 * through RemoveAbility, while ResetAbility drops them all at once; either way, an empty list also
 * switches off the buff effect on the current stage's player.
 */
#include "game/ui/UI_TankAbilityInfo.h"

#include "engine/scene/Template.h"
#include "game/play/Player.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIListItem_Ability.h"

#include <algorithm>

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
// Does nothing without a stage manager, a current stage or a player, so the list can also be
// cleared outside a running stage.
void BuffEffectOff() {
    StageManager* sm = StageManager::IsInstance() ? StageManager::instance() : nullptr;
    Stage* stage = sm ? sm->CurrentStage() : nullptr;
    if (Player* p = stage ? stage->GetPlayer() : nullptr) p->OnOffBuffEffect(false);
}
}  // namespace

void UI_TankAbilityInfo::Reflect(engine::Fields<UI_TankAbilityInfo>& f) {
    f("listItem_Ability", &UI_TankAbilityInfo::listItem_Ability)("grid", &UI_TankAbilityInfo::grid)(
        "text", &UI_TankAbilityInfo::text);
}

void UI_TankAbilityInfo::Start() { Initialize(); }

void UI_TankAbilityInfo::Initialize() {
    // An ability granted before the list's first frame keeps its caption.
    if (uIListItem_AbilityList.empty()) Show(text, false);
}

void UI_TankAbilityInfo::AddAbility(const DropItemBoxTableData* data) {
    Show(grid, true);
    Show(text, true);
    engine::GameObject* parent = grid.Get();
    engine::GameObject* go =
        engine::Instantiate(listItem_Ability, engine::InstantiateOptions::Under(parent ? parent->transform() : transform()));
    UIListItem_Ability* item = go ? go->GetComponent<UIListItem_Ability>() : nullptr;
    // A failed creation leaves no stray object behind, and the caption shown above is hidden again
    // unless earlier abilities are still listed.
    if (!item) {
        engine::Log::Info("listItem_Ability null !!!");
        if (go) engine::Destroy(go);
        if (uIListItem_AbilityList.empty()) Show(text, false);
        return;
    }
    go->transform()->SetLocalScale(engine::Vec3(1));
    item->owner.Reset(this);
    // Listed before it starts: an item that removes itself at once (no row, no ability)
    // must leave the list as it found it.
    uIListItem_AbilityList.emplace_back(item);
    item->SetAbility(data);
}

void UI_TankAbilityInfo::RemoveAbility(UIListItem_Ability* item) {
    auto it = std::find_if(uIListItem_AbilityList.begin(), uIListItem_AbilityList.end(),
                           [item](auto& r) { return r.Get() == item; });
    if (it != uIListItem_AbilityList.end()) uIListItem_AbilityList.erase(it);
    // The effect is shared by the listed abilities: with two of them, removing the first returns
    // here and removing the second ends it.
    if (!uIListItem_AbilityList.empty()) return;
    Show(text, false);
    BuffEffectOff();
}

// Destroys the items directly instead of through RemoveAbility, so the list does not change while
// it is walked and the effect is switched off once.
void UI_TankAbilityInfo::ResetAbility() {
    for (auto& r : uIListItem_AbilityList)
        if (UIListItem_Ability* item = r.Get()) engine::Destroy(item->gameObject());
    uIListItem_AbilityList.clear();
    Show(text, false);
    BuffEffectOff();
}

}  // namespace game
