#pragma once
// One upgrade row of the factory: what the upgrade gives now, what the next level adds and
// what it costs, and the button that buys it (or its disabled face when it cannot be bought).
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/data/FactoryUpgradeData.h"
#include "game/data/GameEnums.h"

#include <string>
#include <vector>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class UIListItem_Factory : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> image_Icons;  // one per upgrade type, in type order
    engine::Ref<engine::ui::Text> text_Level;
    engine::Ref<engine::ui::Text> text_Desc;
    engine::Ref<engine::ui::Text> text_CurrentAbility;
    engine::Ref<engine::ui::Text> text_NextAddAbility;
    engine::Ref<engine::ui::Text> text_UpgradePrice;
    engine::Ref<engine::ui::Text> text_UpgradePrice_Dis;
    engine::Ref<engine::GameObject> btn_Upgrade;
    engine::Ref<engine::GameObject> btn_Upgrade_Dis;
    engine::Ref<engine::GameObject> image_Next;
    int currentLevel = 1;
    const FactoryUpgradeData* currentUpgradeData = nullptr;  // table rows live for the run
    const FactoryUpgradeData* nextUpgradeData = nullptr;
    // An upgrade was started from this row since it was last filled: one purchase per fill.
    bool _upgradeClick = false;
    FactoryUpgradeType upgradeType = FactoryUpgradeType::None;

    static void Reflect(engine::Fields<UIListItem_Factory>& f);

    void Awake() override;
    void InitInfo(FactoryUpgradeType type, int level);
    void Upgrade_OnClick();
    void UpgradeDis_OnClick();

    // The texts a row shows for an ability value: two decimals where the value is a
    // fraction (fire interval, speed), whole otherwise. `bonus` is the soldiers' share.
    static std::string CurrentAbilityText(FactoryUpgradeType type, float ability, float bonus);
    static std::string NextAddAbilityText(FactoryUpgradeType type, float current, float next);
    // The stage's soldier bonus that adds to (or, for the fire interval, takes from) a type.
    static float SoldierBonus(FactoryUpgradeType type);
};

}  // namespace game
