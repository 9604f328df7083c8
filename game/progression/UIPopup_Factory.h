#pragma once
// The factory: builds the factory, then sells the tank's five upgrades for gold. The built
// screen shows the tank of the current level with its experience bar above the rows.
#include "engine/scene/MathTypes.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "game/ui/SingleInstancePopup.h"

#include <vector>

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

struct BuildData;
struct TankLevelData;
class RollingSlider;
class UIListItem_Factory;

// Where the tank model of one level stands inside the screen.
struct TankUIInfo {
    int Level = 0;
    engine::Vec3 pos{0};
    engine::Vec3 scale{1};
    engine::Vec3 rot{0};
    static void Reflect(engine::Fields<TankUIInfo>& f);
};

class UIPopup_Factory : public SingleInstancePopup<UIPopup_Factory> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_Factory";
    static constexpr const char* kObjectName = "UIPopup_Factory";
    static constexpr PopupLayer kLayer = PopupLayer::Popup;

    engine::Ref<engine::Transform> tr_Tank;
    std::vector<TankUIInfo> tankUIInfos;
    engine::Ref<engine::ui::Slider> slider_Exp;
    engine::Ref<engine::ui::Text> text_Level;
    engine::Ref<engine::GameObject> levelUpEffect;
    engine::Ref<engine::GameObject> build;
    engine::Ref<engine::GameObject> factory;
    engine::TemplateRef listItem_Factory;
    engine::Ref<engine::Transform> grid;
    engine::Ref<engine::ui::Text> text_BuildPrice;
    engine::Ref<engine::GameObject> btn_Build;
    engine::Ref<engine::GameObject> btn_Close;
    std::vector<engine::Ref<UIListItem_Factory>> uIListItem_FactoryList;
    const BuildData* buildData = nullptr;  // table rows live for the run
    engine::Ref<RollingSlider> rollingSlider;
    engine::Ref<engine::GameObject> tank;
    int tankLevel = 0;  // the level whose model is shown
    // A level-up waits for the bar to reach the old maximum; closing the screen before
    // then must still give the tank its new level.
    bool pendingLevelUp = false;

    static void Reflect(engine::Fields<UIPopup_Factory>& f);

    void Awake() override;
    void Start() override;
    void Refresh();
    // Refills the five rows from the saved levels.
    void RefreshRows();
    // Experience was added while the screen is open: roll the bar, level up on the way.
    void AddExp(int addExp);
    void Build_OnClick();
    void Close_OnClick();
    void OnPopupDisabled();

private:
    void Initialize();
    void SetBuildInfo();
    void SetTankInfo();
    void LastLevel();
    void SetRange(const TankLevelData& row);
    void ShowTank(int level);
    engine::Routine LevelUpRoll(int level, int exp);
};

}  // namespace game
