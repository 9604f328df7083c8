#pragma once
// The tutorial layer of the UI root: the dimming shown behind a guided step. Only the
// dimming is driven by code; the arrows are placed by the content of each step.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/data/GameEnums.h"

#include <vector>

namespace game {

class UITutorial : public engine::Component {
public:
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::GameObject> arrowBottom, arrowClick;
    engine::Ref<engine::Transform> btn_Target;

    static void Reflect(engine::Fields<UITutorial>& f);

    // Shows or hides the dimming.
    void OnTutorial(bool active);
    // Shows the dimming while a guided tutorial runs (GamePlayManager's current tutorial) and
    // lets the play screen move its highlighted buttons on; hides it when none runs.
    void SetTutorial();

    // The lesson the crew-box quest starts: the box lesson until it is saved as seen, then
    // the equip lesson, then none.
    static TutorialType PickTutorial(const std::vector<TutorialType>& seen);
};

}  // namespace game
