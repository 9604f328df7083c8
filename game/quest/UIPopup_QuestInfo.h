#pragma once
// The quest popup: announces a new quest or offers the reward of a completed one.
#include "game/ui/SingleInstancePopup.h"

namespace game {

class UIPopup_QuestInfo : public SingleInstancePopup<UIPopup_QuestInfo> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_QuestInfo";
    static constexpr const char* kObjectName = "UIPopup_QuestInfo";
    static constexpr PopupLayer kLayer = PopupLayer::UpperPopup;

};

}  // namespace game
