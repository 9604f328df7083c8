#pragma once
// The list of timed tank abilities granted by drop boxes, on the play screen: one icon
// per running ability, each counting down until its ability ends.
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "game/data/DropItemBoxTableData.h"
#include "game/ui/SingleInstancePopup.h"

#include <vector>

namespace game {

class UIListItem_Ability;

class UI_TankAbilityInfo : public SingleInstancePopup<UI_TankAbilityInfo> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/UI_TankAbilityInfo";
    static constexpr const char* kObjectName = "UI_TankAbilityInfo";
    static constexpr PopupLayer kLayer = PopupLayer::Play;

    engine::TemplateRef listItem_Ability;
    engine::Ref<engine::GameObject> grid;
    engine::Ref<engine::GameObject> text;
    std::vector<engine::Ref<UIListItem_Ability>> uIListItem_AbilityList;

    static void Reflect(engine::Fields<UI_TankAbilityInfo>& f);

    void Start() override;
    void Initialize();
    // Starts the row's ability on the player's tank and ends it after the row's time.
    void AddAbility(const DropItemBoxTableData* data);
    void RemoveAbility(UIListItem_Ability* item);
    void ResetAbility();
};

}  // namespace game
