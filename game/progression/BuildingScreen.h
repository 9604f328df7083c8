#pragma once
// What the factory and radar screens share with the stage they sit over: the live stage,
// the joystick that a purchase takes away and gives back, and the upgrade quest report.
#include "game/data/GameEnums.h"

namespace game {

class Stage;

namespace BuildingScreen {

// The stage being played, or null between stages.
Stage* CurrentStage();
// A purchase lifts the finger off the joystick and hides it, so the tank stands still
// while the building plays its sequence.
void ReleaseAndHideJoystick();
void ShowJoystick();
// Reports an upgrade (amount 0) when the stage's current quest is an upgrade quest.
void CheckUpgradeQuest();

}  // namespace BuildingScreen
}  // namespace game
