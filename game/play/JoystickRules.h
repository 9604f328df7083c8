#pragma once
// The game's rules on top of the joystick widget: when a press counts, what a press and a
// release do to the camera, and when the variable kind reacts at all.
namespace engine::ui {
class Joystick;
}

namespace game {

void ApplyJoystickRules(engine::ui::Joystick& joystick);

// The rules themselves, for the joystick's hooks and for tests.
bool JoystickAllowPress();
bool JoystickOnPress();  // switches the camera to Move; false while the player is dead
bool JoystickAllowDrag();
bool JoystickAllowRelease();
void JoystickOnRelease();  // switches the camera to Stop
bool JoystickAllowVariablePress();
bool JoystickAllowVariableRelease();

}  // namespace game
