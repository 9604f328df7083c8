#pragma once
// The world map: the stages as pictures. During play it shows where the player is; after a
// stage is cleared it is the only way on to the next stage, and after the last stage it
// offers the first stage again as a new round.
//
// A picture coloured black is a stage not open to the player; its lock icon (lockList)
// says so too, so colour is never the only sign.
#include "engine/scene/Reflect.h"
#include "game/ui/SingleInstancePopup.h"

#include <vector>

namespace engine::ui {
class Image;
}

namespace game {

class UIPopup_WorldMap : public SingleInstancePopup<UIPopup_WorldMap> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_WorldMap";
    static constexpr const char* kObjectName = "UIPopup_WorldMap";
    static constexpr PopupLayer kLayer = PopupLayer::UpperPopup;

    engine::Ref<engine::GameObject> btn_Close;
    std::vector<engine::Ref<engine::GameObject>> startBtnList;     // index 0 = stage 1
    std::vector<engine::Ref<engine::GameObject>> completeBtnList;  // the completed markers
    std::vector<engine::Ref<engine::ui::Image>> stagemImageList;   // the pictures
    // Beside the pictures: a lock over each picture while it is black, and the marker of
    // the stage the player stands in.
    std::vector<engine::Ref<engine::GameObject>> lockList;
    std::vector<engine::Ref<engine::GameObject>> hereList;
    // After the last stage: the title that says every stage is cleared (in place of the
    // usual one) and the button that starts the next round at stage 1.
    engine::Ref<engine::GameObject> title, titleAllCleared, btn_Loop;

    static void Reflect(engine::Fields<UIPopup_WorldMap>& f);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init();
    void Initialize();
    // Starts the saved play stage (the clear has already advanced it) under the loading cover.
    void StartStage_OnClick();
    void Close_OnClick();
    // The next round: stage 1 again with every stage's records fresh and the loop count raised.
    void Loop_OnClick();

private:
    void SetPicture(int index, bool open);
};

}  // namespace game
