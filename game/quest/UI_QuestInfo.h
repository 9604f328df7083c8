#pragma once
// The quest panel on the play screen: the stage's progress, the current quest and its claim button.
#include "game/ui/SingleInstancePopup.h"

namespace game {

class UI_QuestInfo : public SingleInstancePopup<UI_QuestInfo> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/UI_QuestInfo";
    static constexpr const char* kObjectName = "UI_QuestInfo";
    static constexpr PopupLayer kLayer = PopupLayer::Play;

    void Refresh();
    void NextQuest();
    void ShowNextQuest();
    void InfoOnOff(bool isOn);
};

}  // namespace game
