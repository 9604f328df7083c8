#pragma once
// What the factory and radar screens share with the stage they sit over: the live stage,
// the joystick that a purchase takes away and gives back, and the upgrade quest report.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "game/data/GameEnums.h"

namespace game {

class Stage;
struct BuildData;

namespace BuildingScreen {

// The stage being played, or null between stages.
Stage* CurrentStage();
// A purchase lifts the finger off the joystick and hides it, so the tank stands still
// while the building plays its sequence.
void ReleaseAndHideJoystick();
void ShowJoystick();
// The build button of a building's screen: without the row's oil price, the not-enough-oil
// notice and false. Otherwise the build page goes, a radar rises to its first level, the
// building is recorded and paid, the stage re-reads its buildings (which starts the
// construction) and the joystick waits for the construction to end. A stage without a
// build row has no price to take.
bool Purchase(BuildType type, const BuildData* row, const engine::Ref<engine::GameObject>& buildPage);
// Reports an upgrade (amount 0) when the stage's current quest is an upgrade quest.
void CheckUpgradeQuest();

// Shows or hides what the handle names, when it is still there.
inline void Show(const engine::Ref<engine::GameObject>& r, bool on) {
    if (engine::GameObject* g = r.Get()) g->SetActive(on);
}
template <class T>
void Show(const engine::Ref<T>& r, bool on) {
    if (T* c = r.Get()) c->gameObject()->SetActive(on);
}

// Calls `handler` on `screen` when the button on `go` is clicked, while `screen` lives.
template <class T>
void WireButton(T* screen, engine::GameObject* go, void (T::*handler)()) {
    auto* button = go ? go->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) return;
    button->AddListener([self = engine::Ref<T>(screen), handler] {
        if (T* s = self.Get()) (s->*handler)();
    });
}

}  // namespace BuildingScreen
}  // namespace game
