/*
 * Gives the crew screens null-tolerant access to the running stage and to the parts of their
 * templates. The stage helpers go through CurrentStage and do nothing, or answer 0, when there is
 * no stage. The rest look up a soldier's table row, fill in template parts whose handles may be
 * empty, and make or destroy soldier cards.
 */
#include "game/crew/CrewScreen.h"

#include "engine/scene/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/crew/UIListItem_Soldier.h"
#include "game/data/TableDataManager.h"
#include "game/play/Player.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

#include <fmt/format.h>

namespace game::CrewScreen {

Stage* CurrentStage() {
    // Asking IsInstance first keeps a mere query from creating a StageManager through instance().
    StageManager* sm = StageManager::IsInstance() ? StageManager::instance() : nullptr;
    return sm ? sm->CurrentStage() : nullptr;
}

float SoldierBonus(SoldierAbilityType type) {
    const Stage* stage = CurrentStage();
    if (!stage) return 0;
    auto it = stage->SoldierAbilityInfo().find(type);
    return it == stage->SoldierAbilityInfo().end() ? 0.f : it->second;
}

void RecomputeCrewStats() {
    Stage* stage = CurrentStage();
    if (!stage) return;
    // The abilities are summed again before the tank takes its values, or it would keep the effect
    // of the previous crew.
    stage->CheckSoldierAbilityInfo();
    if (Player* p = stage->GetPlayer()) p->SetPlayerInfo();
}

void ReportQuest(QuestType type, QuestGoalType goal, int amount) {
    if (Stage* stage = CurrentStage()) stage->ReportQuest(type, goal, amount);
}

const SoldierTableData* SoldierRow(int id, int level, int grade, const char* what) {
    const TableDataManager* tables = TableDataManager::instance();
    const SoldierTableData* row = tables ? tables->GetSoldierTableData(id, level, static_cast<SoldierGrade>(grade)) : nullptr;
    if (!row) engine::Log::Info("{} null : {}, {}, {} : ", what, id, level, grade);
    return row;
}

void Show(const engine::Ref<engine::GameObject>& r, bool on) {
    if (engine::GameObject* g = r.Get()) g->SetActive(on);
}

void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
    if (engine::ui::Text* text = t.Get()) text->SetText(s);
}

void SetSprite(const engine::Ref<engine::ui::Image>& i, const std::string& path) {
    if (engine::ui::Image* img = i.Get()) img->SetSprite(path);
}

UIListItem_Soldier* MakeSoldierItem(const engine::TemplateRef& tpl, engine::Transform* parent, const std::string& name) {
    if (tpl.empty() || !parent) return nullptr;
    engine::GameObject* go = engine::Instantiate(tpl, engine::InstantiateOptions::Under(parent));
    UIListItem_Soldier* item = go ? go->GetComponent<UIListItem_Soldier>() : nullptr;
    if (!item) {
        engine::Log::Info("listItem_Soldier null !!!");
        // The copy was already made under `parent`, so one without a card has to be destroyed here
        // or it would stay there.
        if (go) engine::Destroy(go);
        return nullptr;
    }
    go->SetName(name);
    go->transform()->SetLocalScale(engine::Vec3(1));
    return item;
}

void DestroySoldierItem(engine::Ref<UIListItem_Soldier>& item) {
    if (UIListItem_Soldier* i = item.Get()) {
        i->gameObject()->SetActive(false);
        engine::Destroy(i->gameObject());
    }
    // Runs even when the card is already gone, so the handle ends up empty either way.
    item.Reset();
}

// Without a precision, fmt writes the shortest digits that read back as the same float.
std::string Number(float v) { return fmt::format("{}", v); }

}  // namespace game::CrewScreen
