#pragma once
// The repair station's screen: builds the station for oil.
#include "game/ui/SingleInstancePopup.h"

namespace game {

class UIPopup_Repair : public SingleInstancePopup<UIPopup_Repair> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_Repair";
    static constexpr const char* kObjectName = "UIPopup_Repair";
    static constexpr PopupLayer kLayer = PopupLayer::Popup;

    void Refresh();
};

}  // namespace game
