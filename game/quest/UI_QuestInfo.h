#pragma once
// The quest panel on the play screen: the stage's progress, the current quest and its claim button.
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "game/ui/SingleInstancePopup.h"

namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

struct QuestData;
struct QuestCompleteData;

class UI_QuestInfo : public SingleInstancePopup<UI_QuestInfo> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/UI_QuestInfo";
    static constexpr const char* kObjectName = "UI_QuestInfo";
    static constexpr PopupLayer kLayer = PopupLayer::Play;

    engine::Ref<engine::ui::Slider> slider_Quest;
    engine::Ref<engine::ui::Text> text_CompleteQuestCount;
    engine::Ref<engine::GameObject> questInfo;
    engine::Ref<engine::GameObject> rewardInfo;
    engine::Ref<engine::ui::Image> icon_Quest;
    engine::Ref<engine::ui::Slider> slider_Goal;
    engine::Ref<engine::ui::Text> text_CompleteGoalCount;
    engine::Ref<engine::ui::Text> text_QuestDesc;
    engine::Ref<engine::ui::Image> icon_Reward;
    engine::Ref<engine::GameObject> btn_QuestInfo;
    engine::Ref<engine::GameObject> btn_GetReward;

    const QuestData* questData = nullptr;  // a row of the quest table (rows live for the run)
    engine::Ref<engine::Transform> questTarget;
    int questAmount = 0;
    int completeAmount = 0;
    // Delay before the opening popup of a fresh stage.
    float openPopupDelay = 1.5f;

    static void Reflect(engine::Fields<UI_QuestInfo>& f);

    void Awake() override;
    void Start() override;

    // The save record of the shown quest (records are looked up: the list may grow).
    QuestCompleteData* questCompleteData() const;

    void Initialize();
    void Init();
    void SetQuestInfo();
    void Refresh();
    void NextQuest();
    void ShowNextQuest();
    void InfoOnOff(bool isOn);
    void QuestInfo_OnClick();
    void GetReward_OnClick();

    // Whether the stage's first quest opens with its popup (see OpeningPopup).
    static bool OpensWithPopup(const QuestData& quest, const QuestCompleteData* record, int firstIndex);

private:
    engine::Routine ShowAfterFrames();
    engine::Routine OpeningPopup();
    engine::Routine ClearCheck();
    engine::Routine NextQuestRoutine();
    void ShowGroups();
    void OpenPopup();
};

}  // namespace game
