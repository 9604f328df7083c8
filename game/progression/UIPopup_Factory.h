#pragma once
// The factory: builds the factory, then sells the tank's five upgrades for gold.
#include "game/ui/SingleInstancePopup.h"

namespace game {

class UIPopup_Factory : public SingleInstancePopup<UIPopup_Factory> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_Factory";
    static constexpr const char* kObjectName = "UIPopup_Factory";
    static constexpr PopupLayer kLayer = PopupLayer::Popup;

    void Refresh();
    // Experience was added while the screen is open: roll the bar, level up on the way.
    void AddExp(int addExp);
};

}  // namespace game
