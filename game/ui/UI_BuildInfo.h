#pragma once
// The price label floating over a construction site while its build quest is current:
// the building's name and its price in oil.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/data/GameEnums.h"

namespace engine::ui {
class Text;
}

namespace game {

class UI_BuildInfo : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text_Name;
    engine::Ref<engine::ui::Text> text_Count;

    static void Reflect(engine::Fields<UI_BuildInfo>& f);

    // Fills the label from the current stage's build row of `type`; without a row the
    // label keeps what it shows.
    void SetInfo(BuildType type);
};

}  // namespace game
