#pragma once
// The screen shown while a stage is played: joystick, hints, the parents of world-anchored
// widgets, the pooled damage and recovery numbers, the map, shop and tank buttons with their
// tutorial faces, the list of off-screen target indicators, and the debug panel.
#include "engine/scene/GameObject.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"

#include <string>
#include <vector>

namespace engine::ui {
class Joystick;
class Text;
}

namespace game {
struct InPlayRvInfo;

class UIPlayerInfo;
class UIDamageInfo;
class UIRecoveryInfo;
class UIEnemyInfo;
class UI_ItemDropInfo;
class UI_BuildInfo;
class TargetIndicatorInCavas;
struct UIMessage;

// A button of the HUD's template and the name of the handler a tap on it runs.
struct UIPlayButton {
    engine::Ref<engine::GameObject> button;
    std::string onClick;
    static void Reflect(engine::Fields<UIPlayButton>& f);
};

class UIPlay : public engine::Component {
public:
    static constexpr int kPoolSize = 30;

    engine::Ref<engine::ui::Joystick> m_joystick;
    engine::Ref<engine::GameObject> tutorialUI;
    engine::Ref<engine::ui::Text> battleMsg;
    engine::Ref<engine::GameObject> infoBase;
    engine::TemplateRef enemyInfoUI;
    engine::Ref<UIPlayerInfo> playerInfoUI;
    engine::Ref<engine::GameObject> damageInfoBase;
    engine::TemplateRef damageInfoUI;
    engine::TemplateRef recoveryInfoUI;
    engine::Ref<engine::GameObject> moveUI;
    engine::Ref<engine::GameObject> moveAvoidUI;
    engine::Ref<engine::GameObject> btn_Map;
    engine::TemplateRef itemDropInfoUI;
    engine::TemplateRef buildInfoUI;  // the price label over a construction site

    std::vector<engine::Ref<UIEnemyInfo>> enemyInfoUIList;
    std::vector<engine::Ref<UIDamageInfo>> damageInfoUIList;
    std::vector<engine::Ref<UIRecoveryInfo>> recoveryInfoUIList;
    std::vector<engine::Ref<UI_ItemDropInfo>> itemDropInfoUIList;
    std::vector<engine::Ref<TargetIndicatorInCavas>> targetIndicatorList;  // newest first
    bool isMoveUI = false;

    // --- buttons, tutorial faces, debug panel ---
    engine::Ref<engine::GameObject> btn_ShopUnLock, btn_ShopUnLockTutorial, btn_ShopLock;
    engine::Ref<engine::GameObject> btn_TankUnLock, btn_TankLock, btn_TankUnLockTutorial;
    engine::Ref<engine::GameObject> tankQuestNoti;
    engine::Ref<engine::GameObject> inPlayRv;  // the in-play video offer's object
    engine::Ref<engine::GameObject> debugUI;
    engine::Ref<engine::ui::Text> text_Debug_RvAds, text_Debug_InterAds;
    std::vector<UIPlayButton> buttons;  // wired when the HUD is created

    static void Reflect(engine::Fields<UIPlay>& f);

    // The play screen of the UI root (or the first one in the scene when the root has none).
    static UIPlay* instance();

    engine::ui::Joystick* Joystick() const { return m_joystick.Get(); }
    UIPlayerInfo* GetPlayerInfoUI() const { return playerInfoUI.Get(); }
    const engine::TemplateRef& EnemyInfoUI() const { return enemyInfoUI; }
    const engine::TemplateRef& ItemDropInfoUI() const { return itemDropInfoUI; }
    const engine::TemplateRef& BuildInfoUI() const { return buildInfoUI; }

    void Awake() override;
    void InitUI();
    void StartPlay();
    // Lifts the finger off the joystick and hides it: the tank stands while a building or
    // a screen has the player's attention.
    void HoldJoystick();
    void ShowJoystick();

    // --- buttons ---
    void Map_OnClick();
    void Shop_OnClick();
    void Soldier_OnClick();
    void OnCameraZoomIn();
    void OnCameraZoomOut();
    // Runs the handler a button names; false for a name the HUD does not know.
    bool RunButtonHandler(const std::string& name);

    // --- tutorials ---
    void OnTutorial();
    void ShowTutorial(bool show, const engine::Vec3& pos);
    void OnOffQuestUI(bool isActive);
    void OffnPlayRv();
    // The in-play video offer handed over by the offers manager: shown, or the slot hidden
    // when there is none.
    void ShowInPlayRv(const InPlayRvInfo* info);

    void AddEnemyInfoUI(UIEnemyInfo* ui);
    void RemoveEnemyInfoUI(UIEnemyInfo* ui);
    void AddItemDropInfoUI(UI_ItemDropInfo* ui);
    void RemoveItemDropInfoUI(UI_ItemDropInfo* ui);
    // Building labels (name signs, price labels) only move under the info layer.
    void SetBuildNameUI(engine::GameObject* sign);
    void SetBuildInfoUI(UI_BuildInfo* ui);

    // Off-screen target indicators: the overlay canvas shows them while no screen covers play.
    void AddTargetIndicator(TargetIndicatorInCavas* indicator);
    void ResetTargetIndicator(bool isEnemyCheckTime);
    void OffTargetIndicator(bool off);
    void SetOnOffTargetIndicator();
    void ShowRadarUI(bool isShow);
    // The rule OffIndicator applies: no covering screen open, and a building screen only
    // while its building is not built yet.
    static bool IndicatorsAllowed();

    void ShowDamageUI(bool isPlayer, int damage, int dir, const engine::Vec3& screenPos);
    void ShowRecoveryUI(bool isPlayer, float recovery, int dir, const engine::Vec3& screenPos);

    void MoveUIOnOff(bool isActive);
    void MoveAvoidUI(bool isActive);

    void SetBattleMsg(const std::string& msg);
    void SetStageEnemys(int) {}
    void RemoveEnemy(int) {}

    // --- debug panel ---
    void OnRvAdsOff_OnClick();
    void OnInterAdsOff_OnClick();
    void OnQuestClear_OnClick();
    void OnAddBadge_OnClick();
    void OnAddKey_OnClick();
    void OnUIOnOff_OnClick();
    void OnDebugOff_OnClick();
    void OnMessage(UIMessage message);

    void OnEnable() override;

private:
    void SetShopAndTankFaces();
    void WireButtons();
    void WriteDebugLabels();
    engine::Routine OffIndicator();

    void PlaceAtScreenPoint(engine::Transform* t, const engine::Vec3& screenPos) const;
    engine::Routine MoveAvoidUIOff(float waitTime);
    // The dodge hint's off-timer. A hint shown while the HUD is hidden (its routines stop
    // with it) gets its timer as soon as the HUD can run one, so it never stays for good.
    void EnsureMoveAvoidTimer();
    float MoveAvoidLength() const;
    engine::RoutineHandle moveAvoidOff_;
};

}  // namespace game
