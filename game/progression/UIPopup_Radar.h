#pragma once
// The radar: builds the radar, then sells its levels for oil; each level plays the reveal.
#include "game/ui/SingleInstancePopup.h"

namespace game {

class UIPopup_Radar : public SingleInstancePopup<UIPopup_Radar> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_Radar";
    static constexpr const char* kObjectName = "UIPopup_Radar";
    static constexpr PopupLayer kLayer = PopupLayer::Popup;

    // The radar building's construction finished: run the reveal without refilling.
    void BuildRadar();
};

}  // namespace game
