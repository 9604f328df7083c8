#pragma once
// The market: sells carried oil for gold, or builds the market first.
#include "game/ui/SingleInstancePopup.h"

namespace game {

class UIPopup_Market : public SingleInstancePopup<UIPopup_Market> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_Market";
    static constexpr const char* kObjectName = "UIPopup_Market";
    static constexpr PopupLayer kLayer = PopupLayer::Popup;

    void Refresh();
};

}  // namespace game
