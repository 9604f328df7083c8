#pragma once
// Sets off the particle systems and the sound of its object again and again, so an
// effect can be watched and heard on a loop in the sample worlds.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace game {

class DemoBurster : public engine::Component {
public:
    float interval = 2;     // seconds between bursts
    float firstDelay = 0.5f;

    static void Reflect(engine::Fields<DemoBurster>& f) {
        f("interval", &DemoBurster::interval);
        f("firstDelay", &DemoBurster::firstDelay);
    }

    void Start() override;
    void Update() override;
    int burstCount() const { return bursts_; }

private:
    void Burst();
    float untilNext_ = 0;
    int bursts_ = 0;
};

}  // namespace game
