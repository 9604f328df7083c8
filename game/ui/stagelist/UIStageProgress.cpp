/*
 * Marks a stage number as passed, current or unplayed by comparing it with the stage being played,
 * and empties the row of steps on request. The marker is worked out once per SetInfo call, so a
 * step must be given its number again after the playing stage changes.
 */
#include "game/ui/stagelist/UIStageProgress.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/play/GamePlayManager.h"

namespace game {

void UIStageStepInfo::Reflect(engine::Fields<UIStageStepInfo>& f) {
    f("stageNoText01", &UIStageStepInfo::stageNoText01)("stageNoText02", &UIStageStepInfo::stageNoText02)(
        "stageNoText03", &UIStageStepInfo::stageNoText03)("passed", &UIStageStepInfo::passed)(
        "current", &UIStageStepInfo::current)("unplayed", &UIStageStepInfo::unplayed);
}

void UIStageStepInfo::SetInfo(int stageNo) {
    // All three texts get the same number, and a missing one is skipped.
    for (auto* text : {&stageNoText01, &stageNoText02, &stageNoText03})
        if (engine::ui::Text* t = text->Get()) t->SetText(engine::ui::Text::Format("{0}", stageNo));
    // With no session running, stage 1 counts as current and higher stages as unplayed.
    const int playing = GamePlayManager::IsInstance() ? GamePlayManager::instance()->GetCurrentStageNo() : 1;
    auto show = [](const engine::Ref<engine::GameObject>& go, bool on) {
        if (engine::GameObject* g = go.Get()) g->SetActive(on);
    };
    // The three tests exclude each other and cover every number, so one marker is on at a time.
    // While stage 5 is played, 3 is passed, 5 is current and 6 is unplayed.
    show(passed, stageNo < playing);
    show(current, stageNo == playing);
    show(unplayed, stageNo > playing);
}

void UIStageStep::Reflect(engine::Fields<UIStageStep>& f) {
    f("stepInfoNormal", &UIStageStep::stepInfoNormal)("stepInfoReward", &UIStageStep::stepInfoReward)(
        "stepInfoBoss", &UIStageStep::stepInfoBoss);
}

void UIScrollViewStageProgress::Reflect(engine::Fields<UIScrollViewStageProgress>& f) {
    f("itemBase", &UIScrollViewStageProgress::itemBase)("item", &UIScrollViewStageProgress::item)(
        "viewPort", &UIScrollViewStageProgress::viewPort)("itemList", &UIScrollViewStageProgress::itemList);
}

void UIScrollViewStageProgress::RefreshInfo() {
    for (auto& step : itemList)
        if (UIStageStep* s = step.Get()) engine::Destroy(s->gameObject());
    // Destroying the objects does not shorten the list, so the references are dropped separately.
    itemList.clear();
}

}  // namespace game
