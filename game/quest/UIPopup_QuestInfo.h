#pragma once
// The quest popup: announces a new quest or offers the reward of a completed one.
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "game/ui/SingleInstancePopup.h"

namespace engine {
class Animation;
}
namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

struct QuestData;
struct QuestCompleteData;

class UIPopup_QuestInfo : public SingleInstancePopup<UIPopup_QuestInfo> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_QuestInfo";
    static constexpr const char* kObjectName = "UIPopup_QuestInfo";
    static constexpr PopupLayer kLayer = PopupLayer::UpperPopup;
    static constexpr const char* kOpenClip = "UI_QuestStartPopup_Open_01";
    static constexpr const char* kCloseClip = "UI_QuestStartPopup_Close_01";
    static constexpr float kCloseTime = 0.7f;

    engine::Ref<engine::GameObject> start;
    engine::Ref<engine::GameObject> complete;
    engine::Ref<engine::GameObject> bg;
    // The two pages carry the same widgets: the start page's, then the complete page's.
    engine::Ref<engine::ui::Text> text_Desc, text_Desc_Complete;
    engine::Ref<engine::ui::Slider> slider_Goal, slider_Goal_Complete;
    engine::Ref<engine::ui::Image> image_IconGoal, image_IconGoal_Complete;
    engine::Ref<engine::ui::Text> text_CompleteCount, text_CompleteCount_Complete;
    engine::Ref<engine::ui::Image> image_IconReward, image_IconReward_Complete;
    engine::Ref<engine::ui::Text> text_RewardAmount, text_RewardAmount_Complete;
    engine::Ref<engine::Animation> animationStart, animationComplete;
    engine::Ref<engine::GameObject> btn_Start, btn_RewardGet, btn_Close;

    const QuestData* questData = nullptr;
    int questStage = 0, questId = 0;  // the record shown, looked up when needed

    static void Reflect(engine::Fields<UIPopup_QuestInfo>& f);
    using SingleInstancePopup<UIPopup_QuestInfo>::SetActive;
    static void SetActive(bool bActive, const QuestData* quest, const QuestCompleteData* record);

    void Awake() override;
    // While it is up the tank holds fire and the screen's markers hide.
    void OnEnable() override;
    void OnPopupDisabled();
    void Initialize();
    QuestCompleteData* questCompleteData() const;
    bool IsStartShown() const;

    void Start_OnClick();
    void RewardGet_OnClick();
    void Close_OnClick();

    // The count a page shows: the progress, or the goal for a finished counted quest.
    static int ShownCount(const QuestData& quest, const QuestCompleteData& record);

private:
    bool closing_ = false;
    void FillPage(engine::ui::Text* desc, engine::ui::Slider* bar, engine::ui::Image* goalIcon, engine::ui::Text* count,
                  engine::ui::Image* rewardIcon, engine::ui::Text* rewardAmount);
    void PlayClip(engine::Animation* a, const char* clip);
    engine::Routine CloseSequence();
};

}  // namespace game
