#pragma once
// What the factory and radar screens share with the stage they sit over: the live stage
// and the upgrade quest report.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/data/GameEnums.h"

namespace game {

class Stage;
struct BuildData;

namespace BuildingScreen {

// The stage being played, or null between stages.
Stage* CurrentStage();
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

}  // namespace BuildingScreen
}  // namespace game
