#pragma once
// The radar: builds the radar, then sells its levels for oil; each level plays the reveal,
// in which the camera rises over the newly opened area while the fog draws back.
#include "engine/scene/Reflect.h"
#include "engine/time/Routine.h"
#include "game/ui/SingleInstancePopup.h"

namespace engine::ui {
class Text;
}

namespace game {

struct BuildData;
struct RadarUpgradeData;

class UIPopup_Radar : public SingleInstancePopup<UIPopup_Radar> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_Radar";
    static constexpr const char* kObjectName = "UIPopup_Radar";
    static constexpr PopupLayer kLayer = PopupLayer::Popup;

    // The reveal's steps, in seconds of game time after the one before.
    static constexpr float kShaderDelay = 1.5f;
    static constexpr float kOpenDelay = 2.f;
    static constexpr float kCameraBackDelay = 0.5f;
    static constexpr float kEndDelay = 0.5f;
    static constexpr float kQuestCheckDelay = 1.5f;

    engine::Ref<engine::GameObject> build;
    engine::Ref<engine::GameObject> radar;
    engine::Ref<engine::ui::Text> text_UpgradePrice;
    engine::Ref<engine::GameObject> btn_Upgrade;
    engine::Ref<engine::GameObject> btn_Upgrade_Dis;
    engine::Ref<engine::ui::Text> text_BuildPrice;
    engine::Ref<engine::ui::Text> text_Level;
    engine::Ref<engine::GameObject> btn_Build;
    engine::Ref<engine::GameObject> btn_Close;
    const BuildData* buildData = nullptr;  // table rows live for the run
    const RadarUpgradeData* radarUpgradeData = nullptr;
    int currentLevel = 0;
    int nextLevel = 0;

    static void Reflect(engine::Fields<UIPopup_Radar>& f);

    void Awake() override;
    void Start() override;
    void Initialize();
    void Build_OnClick();
    void Upgrade_OnClick();
    void UpgradeDis_OnClick() {}
    void Close_OnClick();
    // The radar building's construction finished: run the reveal without refilling. It
    // needs no open screen (UIPopup_Radar::BuildRadar()): the player may have closed it.
    static void BuildRadar();

    // The reveal runs on the stage, not on this screen: closing the screen midway must
    // still open the area and give back the camera, the radar display and the joystick.
    static void StartReveal(bool isRefresh);

private:
    static engine::Routine RadarUpgrade(bool isRefresh);
};

}  // namespace game
