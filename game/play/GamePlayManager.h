#pragma once
// Owns the play session: picks the stage from the saved progress, has it built, switches from
// the lobby to play after a fixed wait, and holds the session-wide values (tank move speed and
// turn factor, oil price, idle times of the move hint, damage suspension, tutorial in progress).
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "engine/time/Routine.h"
#include "game/core/SceneSingleton.h"
#include "game/data/GameEnums.h"

namespace game {

class GamePlayInput;

class GamePlayManager : public SceneSingleton<GamePlayManager> {
public:
    int stageNo = 1;
    float tankMoveSpeed = 0;
    float tankRotSpeed = 0.2f;
    float oilSellGoldAmount = 1;
    float showMoveUITimeFirst = 10;
    float showMoveUITime = 5;
    bool isDamageOff = false;
    bool startPlay = false;
    TutorialType currentTutorialType = TutorialType::None;
    engine::Ref<GamePlayInput> input;

    // How many times the session has switched to play (lobby -> play screen); for the log.
    int startPlayCount = 0;

    static void Reflect(engine::Fields<GamePlayManager>& f);

    int GetCurrentStageNo() const { return stageNo; }
    float TankMoveSpeed() const { return tankMoveSpeed; }
    float TankRotSpeed() const { return tankRotSpeed; }
    float OilSellGoldAmount() const { return oilSellGoldAmount; }
    float ShowMoveUITimeFirst() const { return showMoveUITimeFirst; }
    float ShowMoveUITime() const { return showMoveUITime; }
    bool IsDamageOff() const { return isDamageOff; }
    bool IsStartPlay() const { return startPlay; }
    TutorialType CurrentTutorialType() const { return currentTutorialType; }

    void Awake() override;
    void InitLoad();
    void LoadStage();
    void StartPlay();
    void DamageOff(bool active);
    void LoadStageDebug(int mode);

private:
    engine::Routine StartPlayAfterLoad();
    void OnTouchStart(engine::Vec3) {}
    void OnTouchMove(engine::Vec3) {}
    void OnTouchFinish(engine::Vec3) {}
};

}  // namespace game
