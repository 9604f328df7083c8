#pragma once
// One timed tank ability in the play screen's ability list: starts the ability on the
// player's tank, drains its icon over the ability's time, then ends the ability and goes.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/data/DropItemBoxTableData.h"
#include "game/data/GameEnums.h"

namespace engine::ui {
class Image;
class Text;
}

namespace game {

class UI_TankAbilityInfo;
class Player;

class UIListItem_Ability : public engine::Component {
public:
    TankAbilityType tankAbilityType = TankAbilityType::None;
    engine::Ref<engine::ui::Image> image_AbilityBg;
    engine::Ref<engine::ui::Image> image_Ability;
    engine::Ref<engine::ui::Text> text_Time;  // whole seconds left
    const DropItemBoxTableData* boxData = nullptr;  // a table row (rows live for the run)
    engine::Ref<UI_TankAbilityInfo> owner;          // the list it sits in

    static void Reflect(engine::Fields<UIListItem_Ability>& f);

    void SetAbility(const DropItemBoxTableData* data);
    // The icon's sprite for a row's image name.
    static std::string IconPath(const std::string& abilityImage) { return "Images\\UIIcon\\" + abilityImage; }

private:
    void RemoveIcon();
    void ShowRemaining(float counter);
    engine::Routine Countdown(engine::Ref<Player> player, TankAbilityType type, float value, float time);
};

}  // namespace game
