#pragma once
// The screen shown while a stage is played: joystick, hints, the parents of world-anchored
// widgets, and the pooled damage and recovery numbers. (The buttons, tutorials, target
// indicators, in-play offer and debug panel come with the rest of the HUD.)
#include "engine/scene/GameObject.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"

#include <vector>

namespace engine::ui {
class Joystick;
class Text;
}

namespace game {

class UIPlayerInfo;
class UIDamageInfo;
class UIRecoveryInfo;
class UIEnemyInfo;
class UI_ItemDropInfo;
class TargetIndicatorInCavas;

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

    std::vector<engine::Ref<UIEnemyInfo>> enemyInfoUIList;
    std::vector<engine::Ref<UIDamageInfo>> damageInfoUIList;
    std::vector<engine::Ref<UIRecoveryInfo>> recoveryInfoUIList;
    std::vector<engine::Ref<UI_ItemDropInfo>> itemDropInfoUIList;
    std::vector<engine::Ref<TargetIndicatorInCavas>> targetIndicatorList;  // newest first
    bool isMoveUI = false;

    static void Reflect(engine::Fields<UIPlay>& f);

    // The play screen of the UI root (or the first one in the scene when the root has none).
    static UIPlay* instance();

    engine::ui::Joystick* Joystick() const { return m_joystick.Get(); }
    UIPlayerInfo* GetPlayerInfoUI() const { return playerInfoUI.Get(); }
    const engine::TemplateRef& EnemyInfoUI() const { return enemyInfoUI; }
    const engine::TemplateRef& ItemDropInfoUI() const { return itemDropInfoUI; }

    void Awake() override;
    void InitUI();
    void StartPlay();

    void AddEnemyInfoUI(UIEnemyInfo* ui);
    void RemoveEnemyInfoUI(UIEnemyInfo* ui);
    void AddItemDropInfoUI(UI_ItemDropInfo* ui);
    void RemoveItemDropInfoUI(UI_ItemDropInfo* ui);

    // Off-screen target indicators: the overlay canvas shows them while no screen covers play.
    void AddTargetIndicator(TargetIndicatorInCavas* indicator);
    void ResetTargetIndicator(bool isEnemyCheckTime);
    void OffTargetIndicator(bool off);
    void SetOnOffTargetIndicator();

    void ShowDamageUI(bool isPlayer, int damage, int dir, const engine::Vec3& screenPos);
    void ShowRecoveryUI(bool isPlayer, float recovery, int dir, const engine::Vec3& screenPos);

    void MoveUIOnOff(bool isActive);
    void MoveAvoidUI(bool isActive);

    void SetBattleMsg(const std::string& msg);

    void OnEnable() override;

private:
    void PlaceAtScreenPoint(engine::Transform* t, const engine::Vec3& screenPos) const;
    engine::Routine MoveAvoidUIOff(float waitTime);
    // The dodge hint's off-timer. A hint shown while the HUD is hidden (its routines stop
    // with it) gets its timer as soon as the HUD can run one, so it never stays for good.
    void EnsureMoveAvoidTimer();
    float MoveAvoidLength() const;
    engine::RoutineHandle moveAvoidOff_;
};

}  // namespace game
