/*
 * Alternates walking and resting: while resting_ is negative Update waits for arrival, then it
 * adds up frame time until rest is reached and Head starts the opposite leg.
 */
#include "game/demo/DemoPatrol.h"

#include "engine/nav/NavAgent.h"
#include "engine/time/Time.h"

namespace game {

void DemoPatrol::Start() { Head(true); }

void DemoPatrol::Head(bool toB) {
    headingToB_ = toB;
    resting_ = -1;
    if (auto* agent = GetComponent<engine::NavAgent>()) agent->SetTarget(currentMarker());
}

void DemoPatrol::Update() {
    auto* agent = GetComponent<engine::NavAgent>();
    if (!agent || !currentMarker()) return;
    if (resting_ < 0) {
        if (!agent->reachedEndOfPath()) return;
        resting_ = 0;
        // Counted once per arrival, as resting_ is no longer negative afterwards.
        ++legs_;
    }
    resting_ += engine::Time::deltaTime();
    if (resting_ >= rest) Head(!headingToB_);
}

}  // namespace game
