#pragma once
// The tab bar at the bottom of the play screen: shop, tank, map and options. Choosing a
// tab closes every open economy popup and opens the shop or the tank screen for its tab.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/data/GameEnums.h"

#include <vector>

namespace game {

class UI_BottomMenu : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> selectMenu;    // the selected face of each tab
    std::vector<engine::Ref<engine::GameObject>> unSelectMenu;  // the unselected face of each tab
    std::vector<engine::Ref<engine::GameObject>> menuButton;    // each tab's button, wired to Menu_OnClick(i)
    engine::Ref<engine::GameObject> menu;
    BottomMenuType menuType = BottomMenuType::None;

    // Closed in this order by every tab change.
    static constexpr const char* kClosedPopups[] = {
        "UIPopup_Tank",          "UIPopup_Shop",          "UIPopup_Factory",
        "UIPopup_Market",        "UIPopup_Radar",         "UIPopup_SoldierUpgrade",
        "UIPopup_SoldierUpgradeResult", "UIPopup_QuestInfo", "UIPopup_SoliderInfo",
        "UIPopup_ShopItemGet",   "UIPopup_ShopItemInfo"};

    static void Reflect(engine::Fields<UI_BottomMenu>& f);

    void Awake() override;
    void Start() override;
    void Menu_OnClick(int selectIndex);
    void BottomOnOff(bool on);

    // Closes the single-instance popup of that object name when it is open: hidden (which
    // lets its class forget it) and destroyed. For popups this menu knows only by name.
    static void ClosePopupNamed(const char* name);
};

}  // namespace game
