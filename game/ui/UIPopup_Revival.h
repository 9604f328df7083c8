#pragma once
// Shown after the tank is destroyed: give up the oil, or watch a video and keep it.
#include "game/ui/SingleInstancePopup.h"

namespace game {

class UIPopup_Revival : public SingleInstancePopup<UIPopup_Revival> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_Revival";
    static constexpr const char* kObjectName = "UIPopup_Revival";
    static constexpr PopupLayer kLayer = PopupLayer::UpperPopup;

};

}  // namespace game
