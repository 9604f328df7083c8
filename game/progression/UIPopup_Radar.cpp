/*
 * Sells the radar and its levels for the current stage and runs the timed reveal that follows.
 * Initialize reads the saved level and keeps the table row of the next one, which Upgrade_OnClick
 * then charges for. Buying hides both upgrade buttons and starts the reveal as a routine on the
 * stage; at its end the routine refills the screen, if it is still open, and so brings a button
 * back. A newly built radar enters the same reveal through BuildRadar, without the refill.
 */
#include "game/progression/UIPopup_Radar.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/core/GameManager.h"
#include "game/data/TableDataManager.h"
#include "game/progression/BuildingScreen.h"
#include "game/ui/ButtonWire.h"
#include "game/stage/BuildPurchase.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIPlay.h"

namespace game {

namespace {

using BuildingScreen::Show;

// Used from the reveal, which can outlast the screen, so a missing camera is simply passed over.
void SetCamera(CameraType type) {
    if (CameraController* cam = CameraController::instance()) cam->SetCameraType(type);
}

void ShowRadarUI(bool isShow) {
    if (UIPlay* play = UIPlay::instance()) play->ShowRadarUI(isShow);
}

}  // namespace

void UIPopup_Radar::Reflect(engine::Fields<UIPopup_Radar>& f) {
    f("build", &UIPopup_Radar::build)("radar", &UIPopup_Radar::radar)("text_UpgradePrice", &UIPopup_Radar::text_UpgradePrice)(
        "btn_Upgrade", &UIPopup_Radar::btn_Upgrade)("btn_Upgrade_Dis", &UIPopup_Radar::btn_Upgrade_Dis)(
        "text_BuildPrice", &UIPopup_Radar::text_BuildPrice)("text_Level", &UIPopup_Radar::text_Level)(
        "btn_Build", &UIPopup_Radar::btn_Build)("btn_Close", &UIPopup_Radar::btn_Close);
}

void UIPopup_Radar::Awake() {
    WireButton(this, btn_Build.Get(), &UIPopup_Radar::Build_OnClick);
    WireButton(this, btn_Upgrade.Get(), &UIPopup_Radar::Upgrade_OnClick);
    WireButton(this, btn_Upgrade_Dis.Get(), &UIPopup_Radar::UpgradeDis_OnClick);
    WireButton(this, btn_Close.Get(), &UIPopup_Radar::Close_OnClick);
}

void UIPopup_Radar::Start() { Initialize(); }

// Runs at the start and again after an upgrade's reveal. Both upgrade buttons are hidden first and
// exactly one is shown at the end. The level and upgrade price are filled in even while the build
// page is up.
void UIPopup_Radar::Initialize() {
    Show(btn_Upgrade, false);
    Show(btn_Upgrade_Dis, false);
    const int stageNo = StageManager::instance()->currentStageNo;
    const TableDataManager* tables = TableDataManager::instance();
    if (UserDataManager::instance()->IsBuildingData("Radar")) {
        Show(build, false);
        Show(radar, true);
    } else {
        Show(radar, false);
        Show(build, true);
        buildData = tables->GetBuildData(stageNo, BuildType::Radar);
        if (buildData) {
            if (engine::ui::Text* t = text_BuildPrice.Get()) t->SetText(std::to_string(buildData->Price));
        } else {
            engine::Log::Info("buildData null !!! : Radar");
        }
    }
    currentLevel = UserDataManager::instance()->GetRadarData().level;
    nextLevel = currentLevel + 1;
    // The row of the level to be bought holds the price: at level 2 this reads row 3 of the stage.
    // Null means there is nothing to sell, and Upgrade_OnClick tests the same pointer.
    radarUpgradeData = tables->GetRadarUpgradeData(stageNo, nextLevel);
    if (engine::ui::Text* t = text_Level.Get()) t->SetText(std::to_string(currentLevel));
    if (radarUpgradeData) {
        // Shown whatever the oil amounts to; unlike the factory rows, the radar compares the price
        // only when the button is pressed.
        Show(btn_Upgrade, true);
        if (engine::ui::Text* t = text_UpgradePrice.Get()) t->SetText(std::to_string(radarUpgradeData->Price));
    } else {
        // The highest level, or a saved level the table does not reach.
        if (currentLevel > 0 && !tables->GetRadarUpgradeData(stageNo, currentLevel))
            engine::Log::Info("radarUpgradeData null !!! : stage {} level {}", stageNo, currentLevel);
        Show(btn_Upgrade_Dis, true);
    }
}

// The construction's end starts the reveal (BuildRadar).
void UIPopup_Radar::Build_OnClick() { BuildPurchase::Buy(BuildType::Radar, build.Get()); }

void UIPopup_Radar::Upgrade_OnClick() {
    if (!radarUpgradeData) return;
    UserDataManager* ud = UserDataManager::instance();
    // Oil equal to the price is enough. Too little ends the purchase here, before anything is
    // saved or hidden.
    if (ud->Oil() < radarUpgradeData->Price) {
        if (UIGlobal* bar = UIGlobal::instance()) bar->ShowOilNotEnough();
        return;
    }
    // Read before the saved level changes, so the charge is the price that was on the button.
    const int price = radarUpgradeData->Price;
    ud->SetRadarUpgrade();
    ud->UseOil(price, 0);
    // With both buttons gone no second level can be bought during the reveal; Initialize shows one
    // again when it ends.
    Show(btn_Upgrade, false);
    Show(btn_Upgrade_Dis, false);
    // The reveal gives the joystick back with ShowJoystick as one of its last steps.
    if (UIPlay* play = UIPlay::instance()) play->HoldJoystick();
    // The quest counts the new level before the reveal ends, even if the screen is closed.
    GameManager::instance()->Delay(kQuestCheckDelay, [] { BuildingScreen::CheckUpgradeQuest(); });
    StartReveal(true);
}

void UIPopup_Radar::BuildRadar() { StartReveal(false); }

void UIPopup_Radar::StartReveal(bool isRefresh) {
    if (Stage* stage = BuildingScreen::CurrentStage()) stage->StartCoroutine(RadarUpgrade(isRefresh));
}

// Counted from the start, the shader step comes at 1.5 seconds, the opening at 3.5, the camera's
// return at 4, and the radar display and joystick at 4.5. The routine is static and carries only
// isRefresh, so it never touches a closed screen. The stage is looked up again after each wait
// rather than held across it.
engine::Routine UIPopup_Radar::RadarUpgrade(bool isRefresh) {
    ShowRadarUI(false);
    SetCamera(CameraType::UpgradeRadar);
    co_await engine::WaitGameTime{kShaderDelay};
    if (Stage* stage = BuildingScreen::CurrentStage()) stage->OnRadarUpgradeShader();
    co_await engine::WaitGameTime{kOpenDelay};
    if (Stage* stage = BuildingScreen::CurrentStage()) stage->OnRadarUpgrade();
    co_await engine::WaitGameTime{kCameraBackDelay};
    SetCamera(CameraType::Stop);
    co_await engine::WaitGameTime{kEndDelay};
    ShowRadarUI(true);
    if (UIPlay* play = UIPlay::instance()) play->ShowJoystick();
    // GetActive is tested first because the instance is used without a null check. A closed screen
    // needs no refill here.
    if (isRefresh && GetActive()) GetInst()->Initialize();
}

// Leaves the camera alone: a reveal still running on the stage sets it back by itself.
void UIPopup_Radar::Close_OnClick() {
    if (UIPlay* play = UIPlay::instance()) play->SetOnOffTargetIndicator();
    SetActive(false);
}

}  // namespace game
