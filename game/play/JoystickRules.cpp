/*
 * Ties the joystick widget to the state of the game. ApplyJoystickRules plugs the functions here
 * into the widget's hooks, and each call asks the managers and the current player afresh, so a
 * clear or a death counts from the next touch on.
 */
#include "game/play/JoystickRules.h"

#include "engine/ui/Joystick.h"
#include "game/camera/CameraController.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

namespace game {

namespace {
// Without a StageManager the stage counts as not cleared.
bool StageCleared() {
    StageManager* sm = StageManager::instance();
    return sm && sm->stageClear;
}
bool PlayStarted() { return GamePlayManager::instance() && GamePlayManager::instance()->startPlay; }
}  // namespace

bool JoystickAllowPress() { return !StageCleared() && PlayStarted() && StageManager::CurrentPlayer() != nullptr; }

// The camera goes to Move before the player is looked at, so it has switched even when the press
// is refused.
bool JoystickOnPress() {
    if (CameraController* cam = CameraController::instance()) cam->SetCameraType(CameraType::Move);
    Player* p = StageManager::CurrentPlayer();
    return p && !p->isDie;
}

bool JoystickAllowDrag() {
    Player* p = StageManager::CurrentPlayer();
    return p && !p->isDie;
}

// Asks neither for a live player nor an uncleared stage, so a stick held through either can still
// be let go.
bool JoystickAllowRelease() { return PlayStarted(); }

void JoystickOnRelease() {
    if (CameraController* cam = CameraController::instance()) cam->SetCameraType(CameraType::Stop);
}

bool JoystickAllowVariablePress() {
    Player* p = StageManager::CurrentPlayer();
    return !StageCleared() && p && !p->isDie;
}

bool JoystickAllowVariableRelease() {
    Player* p = StageManager::CurrentPlayer();
    return p && !p->isDie;
}

void ApplyJoystickRules(engine::ui::Joystick& joystick) {
    engine::ui::JoystickHooks& h = joystick.hooks;
    h.allowPress = JoystickAllowPress;
    h.onPress = JoystickOnPress;
    h.allowDrag = JoystickAllowDrag;
    h.allowRelease = JoystickAllowRelease;
    h.onRelease = JoystickOnRelease;
    h.allowVariablePress = JoystickAllowVariablePress;
    h.allowVariableRelease = JoystickAllowVariableRelease;
}

}  // namespace game
