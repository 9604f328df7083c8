#pragma once
// The row of stage steps: each step shows a stage number with a marker for passed,
// current or not yet played (against the stage the session plays).
#include "engine/scene/Reflect.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"

#include <vector>

namespace game {

class UIStageStepInfo : public engine::Component {
public:
    engine::Ref<engine::ui::Text> stageNoText01, stageNoText02, stageNoText03;
    engine::Ref<engine::GameObject> passed, current, unplayed;

    static void Reflect(engine::Fields<UIStageStepInfo>& f);

    void SetInfo(int stageNo);
};

// The three faces of one step (an ordinary stage, a reward stage, a boss stage).
class UIStageStep : public engine::Component {
public:
    engine::Ref<UIStageStepInfo> stepInfoNormal, stepInfoReward, stepInfoBoss;

    static void Reflect(engine::Fields<UIStageStep>& f);
};

class UIScrollViewStageProgress : public engine::Component {
public:
    engine::Ref<engine::GameObject> itemBase;
    engine::TemplateRef item;
    engine::Ref<engine::GameObject> viewPort;
    std::vector<engine::Ref<UIStageStep>> itemList;

    static void Reflect(engine::Fields<UIScrollViewStageProgress>& f);

    // Destroys every step and empties the list.
    void RefreshInfo();
};

}  // namespace game
